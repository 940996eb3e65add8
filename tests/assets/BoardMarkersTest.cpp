// The board stays readable with buildings on it: markers lie on the streets' colour
// bands, and on every square the name, the picture and the price stand apart.
#include "assets/BoardPainter.h"
#include "assets/RenderPixmap.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvar::assets {
namespace {

// The board as the main window shows it, at three times the pixels: a pixel is 5 twips.
constexpr qreal kRatio = 3;
constexpr int kSide = 999;
constexpr qreal kScale = kSide / static_cast<qreal>(kBoardTwips);

QImage Board(const std::vector<std::pair<int, Marker>>& markers = {})
{
    const qreal logical = kBoardLogicalSize.width() / static_cast<qreal>(kBoardTwips);
    return RenderImage(kBoardLogicalSize, kRatio, [&](QPainter& p, const QRectF& r) {
        PaintBoard(p, r);
        for (const auto& [square, marker] : markers) {
            const QRectF band = BuildingBandTwips(square);
            PaintBandMarker(p, QRectF(band.topLeft() * logical, band.size() * logical), square, marker);
        }
    });
}

bool IsStreet(int n)
{
    return KindOf(n) == SquareKind::Street;
}

// A point of square n given along its edge and in from the board's inner edge.
QPointF BoardPoint(int n, qreal along, qreal depth)
{
    const QRectF sq = SquareRectTwips(n);
    if (n < 10) {
        return {sq.left() + along, sq.top() + depth};
    }
    if (n < 20) {
        return {sq.right() - depth, sq.top() + along};
    }
    if (n < 30) {
        return {sq.left() + along, sq.bottom() - depth};
    }
    return {sq.left() + depth, sq.top() + along};
}

TEST(BoardBuildings, EveryStreetHasABandOnItsInnerEdgeAndNothingElseHasOne)
{
    for (int n = 0; n < kSquareCount; ++n) {
        const QRectF band = BuildingBandTwips(n);
        if (!IsStreet(n)) {
            EXPECT_TRUE(band.isEmpty()) << n;
            continue;
        }
        const QRectF sq = SquareRectTwips(n);
        EXPECT_TRUE(sq.contains(band)) << n;
        EXPECT_EQ(std::min(band.width(), band.height()), 180) << n;
        EXPECT_EQ(std::max(band.width(), band.height()), 420) << n;
        // The band starts at the inner edge, where the other streets' bands are.
        EXPECT_TRUE(band.contains(BoardPoint(n, 210, 1))) << n;
    }
    EXPECT_TRUE(BuildingBandTwips(-1).isEmpty());
    EXPECT_TRUE(BuildingBandTwips(40).isEmpty());
}

// Every pixel a marker changes lies on its own street's band, so no marker covers a name or
// a price, and every marker shows.
TEST(BoardBuildings, MarkersStayOnTheirBands)
{
    std::vector<std::pair<int, Marker>> markers;
    int k = 0;
    for (int n = 0; n < kSquareCount; ++n) {
        if (IsStreet(n)) {
            markers.emplace_back(n, static_cast<Marker>(1 + k++ % 5));
        }
    }
    const QImage plain = Board();
    const QImage built = Board(markers);
    std::vector<int> changed(kSquareCount, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (plain.pixel(x, y) == built.pixel(x, y)) {
                continue;
            }
            const QPointF twips((x + 0.5) / kScale, (y + 0.5) / kScale);
            int owner = -1;
            for (const auto& [square, marker] : markers) {
                if (BuildingBandTwips(square).contains(twips)) {
                    owner = square;
                }
            }
            ASSERT_GE(owner, 0) << "a marker changed the board at " << twips.x() << "," << twips.y();
            ++changed[static_cast<std::size_t>(owner)];
        }
    }
    for (const auto& [square, marker] : markers) {
        EXPECT_GT(changed[static_cast<std::size_t>(square)], 100) << square;
    }
}

// Runs of rows (across the square, from the inner edge out) that hold any ink, as
// {first, last} depths in twips.
std::vector<std::pair<qreal, qreal>> InkRuns(const QImage& board, int n, qreal from)
{
    const QColor ground(0xd6, 0xed, 0xdb);
    const qreal depth = std::max(SquareRectTwips(n).width(), SquareRectTwips(n).height());
    std::vector<std::pair<qreal, qreal>> runs;
    bool inRun = false;
    const qreal step = 1 / kScale;
    for (qreal d = from; d < depth - 35; d += step) {
        bool ink = false;
        for (qreal along = 45; along <= 375 && !ink; along += step) {
            const QPointF pt = BoardPoint(n, along, d) * kScale;
            const QColor c = board.pixelColor(static_cast<int>(pt.x()), static_cast<int>(pt.y()));
            ink = std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                      std::abs(c.blue() - ground.blue()) >
                  60;
        }
        if (ink && !inRun) {
            runs.push_back({d, d});
        }
        if (ink) {
            runs.back().second = d;
        }
        inRun = ink;
    }
    return runs;
}

TEST(BoardBuildings, NamePictureAndPriceStandApart)
{
    const QImage board = Board();
    for (int n = 0; n < kSquareCount; ++n) {
        const SquareKind kind = KindOf(n);
        const bool picture = kind == SquareKind::Railroad || kind == SquareKind::Utility ||
                             kind == SquareKind::IncomeTax || kind == SquareKind::LuxuryTax;
        if (!picture && kind != SquareKind::Street) {
            continue;
        }
        // Below a street's band (and the line under it) come the name and the price.
        const auto runs = InkRuns(board, n, kind == SquareKind::Street ? 195 : 10);
        std::string shape;
        for (const auto& [first, last] : runs) {
            shape +=
                " " + std::to_string(static_cast<int>(first)) + "-" + std::to_string(static_cast<int>(last));
        }
        ASSERT_GE(runs.size(), picture ? 3u : 2u) << n << shape;
        // The price is a line of its own at the outer end...
        EXPECT_LT(runs.back().second - runs.back().first, 130) << n << shape;
        // ...and the picture stands between the name and the price, touching neither.
        if (picture) {
            const auto& middle = runs[runs.size() - 2];
            EXPECT_LT(middle.second - middle.first, 260) << n << shape;
            EXPECT_GT(middle.first, 150) << n << shape;
        }
    }
}

}  // namespace
}  // namespace zelvar::assets
