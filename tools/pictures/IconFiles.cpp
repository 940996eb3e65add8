/*
 * Renders the application icon into a hicolor folder tree: one PNG for each size in
 * assets::kAppIconSizes, each drawn afresh at that size by assets::PaintAppIcon, then one scalable
 * SVG drawn by the same painter on a 256-unit canvas. Every file's path goes through prepare,
 * which makes its folder first. The first failure stops the run and is left in result.error, while
 * result.written keeps the relative paths finished before it.
 */
#include "IconFiles.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "assets/AppIcon.h"
#include "assets/RenderPixmap.h"

namespace zelvar::icons {

namespace {

// The SVG's drawing size; it scales to any size the desktop asks for.
constexpr int kSvgSize = 256;

}  // namespace

IconFiles WriteIconFiles(const QString& root)
{
    IconFiles result;
    const QDir dir(root);
    const auto prepare = [&](const QString& relative) {
        const QString path = dir.filePath(relative);
        // mkpath also succeeds when the folder already exists; the empty string it returns on
        // failure is the caller's sign to stop, with the error already set.
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            result.error = QStringLiteral("cannot make the folder of %1").arg(path);
            return QString();
        }
        return path;
    };
    for (const int size : assets::kAppIconSizes) {
        const QString relative =
            QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(kIconName));
        const QString path = prepare(relative);
        if (path.isEmpty()) {
            return result;
        }
        const QImage image = assets::RenderImage({size, size}, 1.0, assets::PaintAppIcon);
        if (!image.save(path, "PNG")) {
            result.error = QStringLiteral("cannot write %1").arg(path);
            return result;
        }
        result.written << relative;
    }
    const QString relative = QStringLiteral("hicolor/scalable/apps/%1.svg").arg(QLatin1String(kIconName));
    const QString path = prepare(relative);
    if (path.isEmpty()) {
        return result;
    }
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kSvgSize, kSvgSize));
    svg.setViewBox(QRect(0, 0, kSvgSize, kSvgSize));
    svg.setTitle(QStringLiteral("Zelvar"));
    {
        QPainter painter;
        if (!painter.begin(&svg)) {
            result.error = QStringLiteral("cannot write %1").arg(path);
            return result;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        assets::PaintAppIcon(painter, QRectF(0, 0, kSvgSize, kSvgSize));
    }
    // The painter's end result is not seen here, so the file's existence is the only sign that the
    // SVG was written.
    if (!QFileInfo(path).isFile()) {
        result.error = QStringLiteral("cannot write %1").arg(path);
        return result;
    }
    result.written << relative;
    return result;
}

}  // namespace zelvar::icons
