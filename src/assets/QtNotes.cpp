/*
 * Installs a message handler that swallows Qt's warning about an unset XDG_RUNTIME_DIR and hands
 * every other message to the handler it replaced.
 */
#include "assets/QtNotes.h"

#include <QString>
#include <QtGlobal>

namespace zelvar::assets {

namespace {

QtMessageHandler previousHandler = nullptr;

void WithoutRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    previousHandler(type, context, message);
}

}  // namespace

void DropRuntimeFolderNote()
{
    if (previousHandler == nullptr) {
        previousHandler = qInstallMessageHandler(WithoutRuntimeFolderNote);
    }
}

}  // namespace zelvar::assets
