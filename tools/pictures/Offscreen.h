// What the picture tools need of Qt: its painters and fonts, on no screen.
#pragma once

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

namespace zelvar::pictures {

namespace detail {

inline QtMessageHandler& NextHandler()
{
    static QtMessageHandler next = nullptr;
    return next;
}

// Qt looks for a runtime folder while it sets up even the offscreen platform, and warns
// when XDG_RUNTIME_DIR is unset (cron, ssh, a build as root), though a tool that draws into
// a file never uses one; that warning alone is dropped, every other message goes on.
inline void QuietAboutTheRuntimeFolder(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    if (NextHandler() != nullptr) {
        NextHandler()(type, context, message);
    }
}

}  // namespace detail

// Chooses the offscreen platform unless one is named, before the application is made.
inline void PrepareOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    detail::NextHandler() = qInstallMessageHandler(detail::QuietAboutTheRuntimeFolder);
}

}  // namespace zelvar::pictures
