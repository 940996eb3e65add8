/*
 * Finds and opens a place for the game's log, and keeps one closing action for the process's exit.
 * Folders are made one level at a time. The chosen place is tried before the data folder's log
 * file, and each refusal becomes part of a note for the player. The closing action is held in a
 * function-local static, which an atexit handler registered on the first call takes and runs.
 */
#include "ui/LogPlace.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include <sys/stat.h>

#include "log/claBasicLogFile.h"
#include "support/ShownText.h"
#include "ui/frmMainStartup.h"

namespace zelvar {

bool MakePrivateFolder(const QString& folder)
{
    if (folder.isEmpty()) {
        return false;
    }
    // Each folder from the root down is made in turn, and one that is already there (EEXIST) is
    // passed over; for /home/u/logs that is /home, then /home/u, then /home/u/logs.
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    QString prefix;
    for (const QString& part : clean.split(u'/', Qt::SkipEmptyParts)) {
        prefix += u'/' + part;
        const QByteArray name = QFile::encodeName(prefix);
        if (::mkdir(name.constData(), 0700) == 0) {
            // The umask may have taken the owner's rights too.
            ::chmod(name.constData(), 0700);
        } else if (errno != EEXIST) {
            return false;
        }
    }
    struct stat info {};
    // A file that already bears the last name gave EEXIST above; this check refuses it.
    return ::stat(QFile::encodeName(clean).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QString LogPathIn(const QString& folder)
{
    if (!MakePrivateFolder(folder)) {
        return {};
    }
    return QDir(folder).filePath(QStringLiteral("ZELV-LOG.TXT"));
}

OpenedLog OpenGameLog(claBasicLogFile& log, const QString& programFolder, const QString& dataFolder)
{
    OpenedLog opened;
    QStringList refused;
    // Each try leaves the path in opened.path, or adds "path (reason)" to the refusals.
    const auto tryOpen = [&](const QString& path) {
        log.OpenLogFile(QFile::encodeName(path).toStdString());
        const QString reason = QString::fromLocal8Bit(log.LastError());
        if (log.IsOpen()) {
            opened.path = path;
        } else {
            refused << QStringLiteral("%1 (%2)").arg(ShownPath(path), reason);
            if (log.RefusedNotRegular()) {
                opened.notes << QStringLiteral("the log's name %1 is taken by something else (%2); it is left "
                                               "alone and the log goes elsewhere.")
                                    .arg(ShownPath(path), reason);
            }
        }
        return log.IsOpen();
    };
    const QString first = ChooseLogPath(programFolder, dataFolder);
    if (first.isEmpty() || !tryOpen(first)) {
        const QString fallback = LogPathIn(dataFolder);
        if (fallback.isEmpty()) {
            refused << (dataFolder.isEmpty()
                            ? QStringLiteral("the user's data folder, which is not known")
                            : QStringLiteral("the user's data folder %1, which cannot be made").arg(ShownPath(dataFolder)));
        } else if (fallback != first) {
            // The data folder's place is not tried a second time when the chosen place already was
            // that one.
            tryOpen(fallback);
        }
    }
    if (!log.IsOpen()) {
        // The refusals are joined as "A (why), nor B (why)".
        opened.notes << QStringLiteral("no log is written: %1; the game goes on without one.")
                            .arg(refused.join(QStringLiteral(", nor ")));
    }
    return opened;
}

namespace {

std::function<void()>& ExitClosing()
{
    static std::function<void()> closing;
    return closing;
}

void RunExitClosing()
{
    // Taken out first: it runs once, even if it ends in another exit().
    const std::function<void()> closing = std::exchange(ExitClosing(), nullptr);
    if (closing) {
        closing();
    }
}

}  // namespace

void CloseLogAtExit(std::function<void()> closing)
{
    // The holder is made before the handler is registered, so that it is still there when
    // the handler runs (exit undoes both in the reverse order).
    ExitClosing();
    // The static registers the handler only once; if atexit fails, no closing action is ever
    // stored.
    static const bool registered = std::atexit(RunExitClosing) == 0;
    if (registered) {
        ExitClosing() = std::move(closing);
    }
}

}  // namespace zelvar
