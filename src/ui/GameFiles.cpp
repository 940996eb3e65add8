#include "ui/GameFiles.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

#include "engine/OutputFile.h"

namespace zelvar {

QString LastGamePath()
{
    // The data folder itself, not Qt's per-application one under it: the log lives in
    // the same Zelvar folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Zelvar/last-game.zelvar");
}

QString SavedGameFileName(const QString& name)
{
    QString safe;
    for (const QChar c : name) {
        const bool unfit = c == u'/' || c == u'\\' || c.category() == QChar::Other_Control ||
                           c.category() == QChar::Other_Format || c.isSpace();
        safe += unfit ? QChar(u'_') : c;
    }
    // A name of dots alone would be a hidden file or a folder.
    while (safe.startsWith(u'.')) {
        safe[0] = u'_';
    }
    if (safe.isEmpty()) {
        safe = QStringLiteral("Zelvar");
    }
    return safe + QStringLiteral(".zelvar");
}

QString WriteSavedGame(const QString& path, std::string_view bytes)
{
    if (const auto fault = CheckOutputFile(QFile::encodeName(path).toStdString())) {
        return QString::fromStdString(fault->reason);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

}  // namespace zelvar
