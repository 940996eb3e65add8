// The icon files for the desktop: every size a square picture of that size, and an SVG that
// draws.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "IconFiles.h"
#include "assets/AppIcon.h"

namespace zelvar::icons {
namespace {

TEST(IconFiles, EverySizeAndTheSvgAreWrittenWhereTheDesktopLooks)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const IconFiles files = WriteIconFiles(root.path());
    ASSERT_TRUE(files.error.isEmpty()) << files.error.toStdString();
    ASSERT_EQ(files.written.size(), static_cast<qsizetype>(assets::kAppIconSizes.size() + 1));
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString relative = QStringLiteral("hicolor/%1x%1/apps/zelvar.png").arg(size);
        EXPECT_TRUE(files.written.contains(relative)) << relative.toStdString();
        const QImage image(QDir(root.path()).filePath(relative));
        ASSERT_FALSE(image.isNull()) << relative.toStdString();
        EXPECT_EQ(image.size(), QSize(size, size));
        // A rounded tile: clear corners, an opaque middle.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
    }
    const QSvgRenderer svg(QDir(root.path()).filePath(QStringLiteral("hicolor/scalable/apps/zelvar.svg")));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 256, 256));
}

TEST(IconFiles, AFolderThatCannotBeMadeIsNamed)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A file where the folder should go.
    QFile blocker(QDir(root.path()).filePath(QStringLiteral("hicolor")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const IconFiles files = WriteIconFiles(root.path());
    EXPECT_TRUE(files.error.contains(QStringLiteral("hicolor"))) << files.error.toStdString();
    EXPECT_TRUE(files.written.isEmpty());
}

}  // namespace
}  // namespace zelvar::icons
