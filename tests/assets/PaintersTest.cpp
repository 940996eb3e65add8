// Every painter draws something for each valid input, nothing for an invalid one, and the
// board agrees with the token points and square boxes of the main window.
#include "assets/AppIcon.h"
#include "assets/BoardPainter.h"
#include "assets/CardPainter.h"
#include "assets/DeedPainter.h"
#include "assets/DicePainter.h"
#include "assets/MarkerPainter.h"
#include "assets/RenderPixmap.h"
#include "assets/TokenPainter.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zelvar::assets {
namespace {

QImage Draw(QSize size, const PaintFunction& paint)
{
    return RenderImage(size, 1.0, paint);
}

// Reads each scan line as QRgb words, one per pixel, and counts every pixel whose alpha is above
// zero, so even a faint anti-aliased edge counts as drawn.
int OpaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(line[x]) > 0 ? 1 : 0;
        }
    }
    return count;
}

// The raw bytes, padding included, serve as a key: two images give the same key only when they
// have the same size and every byte matches.
QByteArray Bytes(const QImage& image)
{
    return {reinterpret_cast<const char*>(image.constBits()), static_cast<qsizetype>(image.sizeInBytes())};
}

// Each picture covers at least minShare of its area, and no two pictures are alike.
void ExpectDrawnAndDistinct(const std::vector<QImage>& images, double minShare)
{
    // A duplicate picture collapses into one entry here, so the set ends up smaller than the list
    // and the final check fails; with minShare 0.9, a 100×100 picture needs 9000 opaque pixels.
    QSet<QByteArray> seen;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage& image = images[i];
        EXPECT_GE(OpaquePixels(image), minShare * image.width() * image.height()) << "picture " << i;
        seen.insert(Bytes(image));
    }
    EXPECT_EQ(static_cast<std::size_t>(seen.size()), images.size());
}

TEST(Painters, EveryTokenIsDrawnAndDiffers)
{
    std::vector<QImage> images;
    // Every index from 0 to kTokenCount - 1 must give a distinct token; 11 and -1 are expected to
    // draw nothing.
    for (int token = 0; token < kTokenCount; ++token) {
        images.push_back(
            Draw(kTokenLogicalSize, [token](QPainter& p, const QRectF& r) { PaintToken(p, r, token); }));
    }
    ExpectDrawnAndDistinct(images, 0.15);
}

TEST(Painters, EveryDieFaceIsDrawnAndDiffers)
{
    std::vector<QImage> images;
    for (int face = 1; face <= 6; ++face) {
        images.push_back(
            Draw(kDieLogicalSize, [face](QPainter& p, const QRectF& r) { PaintDie(p, r, face); }));
    }
    ExpectDrawnAndDistinct(images, 0.8);
}

TEST(Painters, EveryMarkerIsDrawnOnATransparentGround)
{
    std::vector<QImage> images;
    // The five built markers each start on a fully transparent corner pixel, so a marker can lie
    // over the board without a box of ground around it.
    for (Marker m :
         {Marker::OneHouse, Marker::TwoHouses, Marker::ThreeHouses, Marker::FourHouses, Marker::Hotel}) {
        images.push_back(
            Draw(kMarkerLogicalSize, [m](QPainter& p, const QRectF& r) { PaintMarker(p, r, m); }));
        EXPECT_EQ(qAlpha(images.back().pixel(0, 0)), 0);
    }
    // The four built and hotel combinations go into the same list, so all nine pictures must
    // differ from each other.
    for (bool built : {true, false}) {
        for (bool hotel : {true, false}) {
            images.push_back(Draw(
                {40, 20}, [=](QPainter& p, const QRectF& r) { PaintHousingMarker(p, r, built, hotel); }));
        }
    }
    ExpectDrawnAndDistinct(images, 0.1);
}

TEST(Painters, MarkerFollowsPropertyStatus)
{
    // Statuses 1 to 4 map to that many houses and 5 maps to a hotel; 0, 6 and 7 give no marker.
    EXPECT_EQ(MarkerForStatus(0), Marker::None);
    EXPECT_EQ(MarkerForStatus(1), Marker::OneHouse);
    EXPECT_EQ(MarkerForStatus(4), Marker::FourHouses);
    EXPECT_EQ(MarkerForStatus(5), Marker::Hotel);
    EXPECT_EQ(MarkerForStatus(6), Marker::None);
    EXPECT_EQ(MarkerForStatus(7), Marker::None);
}

TEST(Painters, EveryDeedIsDrawnLargeAndSmall)
{
    std::vector<QImage> images;
    for (int location : kPropertySquares) {
        EXPECT_TRUE(HasDeed(location));
        for (QSize size : {kDeedLargeSize, kDeedSmallSize}) {
            images.push_back(
                Draw(size, [location](QPainter& p, const QRectF& r) { PaintDeed(p, r, location); }));
        }
    }
    // Each location's large and small deed already differ by size, so this also requires every
    // location's deed to differ from every other's.
    ExpectDrawnAndDistinct(images, 0.9);
}

TEST(Painters, EveryCardFaceIsDrawnAndDiffers)
{
    std::vector<QImage> images;
    for (CardDeck deck : {CardDeck::Chance, CardDeck::CommunityChest}) {
        for (int number = 1; number <= kCardsPerDeck; ++number) {
            // Chance number 15 has no face. With the 29 expected below, that leaves 14 Chance
            // faces and 15 Community Chest faces, which is 2 × 15 − 1.
            if (deck == CardDeck::Chance && number == 15) {
                EXPECT_FALSE(HasCardFace(deck, number));
                continue;
            }
            EXPECT_TRUE(HasCardFace(deck, number));
            images.push_back(Draw(kCardFaceSize,
                                  [=](QPainter& p, const QRectF& r) { PaintCardFace(p, r, deck, number); }));
        }
    }
    EXPECT_EQ(images.size(), 14u + 15u);
    ExpectDrawnAndDistinct(images, 0.9);
}

TEST(Painters, JailCardsAreTheJailCardFacesOfTheirDecks)
{
    std::vector<QImage> small;
    for (CardDeck deck : {CardDeck::Chance, CardDeck::CommunityChest}) {
        const QImage card =
            Draw(kCardFaceSize, [=](QPainter& p, const QRectF& r) { PaintJailCard(p, r, deck); });
        const QImage face = Draw(kCardFaceSize, [=](QPainter& p, const QRectF& r) {
            PaintCardFace(p, r, deck, JailCardNumber(deck));
        });
        // A jail card is the same picture, byte for byte, as its deck's face at JailCardNumber. At
        // the small size, the two decks' jail cards must still differ.
        EXPECT_EQ(Bytes(card), Bytes(face));
        small.push_back(
            Draw(kJailCardSmallSize, [=](QPainter& p, const QRectF& r) { PaintJailCard(p, r, deck); }));
    }
    ExpectDrawnAndDistinct(small, 0.9);
}

TEST(Painters, InvalidInputsDrawNothing)
{
    // Each case is out of range: token 11 or -1, die 0 or 7, no marker, cards 0 and 16 or Chance
    // 15. The deeds are squares 0, 2 and 38, which have none, and 40, where SquareRectTwips gives
    // an empty rectangle.
    const std::vector<std::pair<QSize, PaintFunction>> cases{
        {kTokenLogicalSize, [](QPainter& p, const QRectF& r) { PaintToken(p, r, 11); }},
        {kTokenLogicalSize, [](QPainter& p, const QRectF& r) { PaintToken(p, r, -1); }},
        {kDieLogicalSize, [](QPainter& p, const QRectF& r) { PaintDie(p, r, 0); }},
        {kDieLogicalSize, [](QPainter& p, const QRectF& r) { PaintDie(p, r, 7); }},
        {kMarkerLogicalSize, [](QPainter& p, const QRectF& r) { PaintMarker(p, r, Marker::None); }},
        {kDeedLargeSize, [](QPainter& p, const QRectF& r) { PaintDeed(p, r, 0); }},
        {kDeedLargeSize, [](QPainter& p, const QRectF& r) { PaintDeed(p, r, 2); }},
        {kDeedLargeSize, [](QPainter& p, const QRectF& r) { PaintDeed(p, r, 38); }},
        {kDeedLargeSize, [](QPainter& p, const QRectF& r) { PaintDeed(p, r, 40); }},
        {kCardFaceSize, [](QPainter& p, const QRectF& r) { PaintCardFace(p, r, CardDeck::Chance, 15); }},
        {kCardFaceSize,
         [](QPainter& p, const QRectF& r) { PaintCardFace(p, r, CardDeck::CommunityChest, 0); }},
        {kCardFaceSize,
         [](QPainter& p, const QRectF& r) { PaintCardFace(p, r, CardDeck::CommunityChest, 16); }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Zero opaque pixels means the painter left the whole transparent image untouched.
        EXPECT_EQ(OpaquePixels(Draw(cases[i].first, cases[i].second)), 0) << "case " << i;
    }
    EXPECT_FALSE(HasDeed(0));
    EXPECT_FALSE(HasDeed(12 + 28));
}

TEST(Painters, RenderPixmapHonoursTheDevicePixelRatio)
{
    const PaintFunction token = [](QPainter& p, const QRectF& r) { PaintToken(p, r, 3); };
    // The device size is the logical size times the ratio: 23 × 2 = 46, and for 22×23 at 1.5, 33
    // and 34.5, which becomes 35.
    for (const auto& [logical, dpr, device] :
         {std::tuple{QSize(23, 23), 1.0, QSize(23, 23)}, std::tuple{QSize(23, 23), 2.0, QSize(46, 46)},
          std::tuple{QSize(22, 23), 1.5, QSize(33, 35)}}) {
        const QPixmap pixmap = RenderPixmap(logical, dpr, token);
        EXPECT_EQ(pixmap.size(), device);
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), dpr);
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), logical);
    }
    EXPECT_EQ(RenderPixmap(kBoardLogicalSize, 2.0, PaintBoard).size(), QSize(666, 666));
    // 240×285 at ratio 3 puts the small deed at 80×95 logical pixels, just as 666 at ratio 2 puts
    // the board at 333.
    EXPECT_EQ(
        RenderPixmap(kDeedSmallSize, 3.0, [](QPainter& p, const QRectF& r) { PaintDeed(p, r, 39); }).size(),
        QSize(240, 285));
}

TEST(Board, CoversItsWholeRectangle)
{
    const QImage board = Draw(kBoardLogicalSize, [](QPainter& p, const QRectF& r) { PaintBoard(p, r); });
    // Every one of the 333 × 333 pixels must be opaque, so the board leaves no transparent gap at
    // its edges.
    EXPECT_EQ(OpaquePixels(board), 333 * 333);
}

// Colour of the board picture at a point given in twips.
QColor BoardColourAt(const QImage& board, qreal left, qreal top)
{
    // Pixels per twip; a twip position becomes a pixel by truncation, so a point on a pixel's
    // border falls into the pixel to its right or below.
    const qreal scale = board.width() / static_cast<qreal>(kBoardTwips);
    return board.pixelColor(static_cast<int>(left * scale), static_cast<int>(top * scale));
}

bool Near(const QColor& a, const QColor& b)
{
    // Each channel may differ by up to 39, enough to pass anti-aliased or blended pixels near the
    // band's colour.
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

TEST(Board, ColourBandsLieOnTheInnerEdgeOfEachStreet)
{
    // At 999 pixels, each twip point falls on a finer pixel grid than at the 333-pixel logical
    // size.
    const QImage board = Draw({999, 999}, [](QPainter& p, const QRectF& r) { PaintBoard(p, r); });
    for (const GroupMembers& group : kColourGroups) {
        for (int i = 0; i < group.count; ++i) {
            const int n = group.squares[static_cast<std::size_t>(i)];
            const QRectF sq = SquareRectTwips(n);
            // A point 60 twips from the inner edge, in the middle of the square along the edge.
            QPointF point;
            // Square 0 sits at the bottom right and square 1 lies to its left, so squares 0–9 form
            // the bottom row with their inner edge on top. Squares 10–19, 20–29 and 30–39 have
            // their inner edges on the right, bottom and left.
            if (n < 10) {
                point = {sq.center().x(), sq.top() + 60};
            } else if (n < 20) {
                point = {sq.right() - 60, sq.center().y()};
            } else if (n < 30) {
                point = {sq.center().x(), sq.bottom() - 60};
            } else {
                point = {sq.left() + 60, sq.center().y()};
            }
            EXPECT_TRUE(Near(BoardColourAt(board, point.x(), point.y()), GroupColour(group.group)))
                << "square " << n;
        }
    }
}

TEST(Board, SquaresMatchTheMarkerBoxesAndTokenPlaces)
{
    for (int n = 0; n < kSquareCount; ++n) {
        const QRectF sq = SquareRectTwips(n);
        ASSERT_FALSE(sq.isEmpty()) << n;
        // The token's 345-twip picture stands inside its square.
        QPointF token;
        // Square 1 puts its token at (4020, 4620), and 345 twips later it ends at 4365 and 4965,
        // inside the square's 3960–4380 by 4380–4995. Square 9 puts it at 4020 − 8 × 420 = 660.
        if (n == 0) {
            token = {4620, 4620};
        } else if (n < 10) {
            token = {4020.0 - 420 * (n - 1), 4620};
        } else if (n == 10) {
            token = {240, 4620};
        } else if (n < 20) {
            token = {60, 4020.0 - 420 * (n - 11)};
        } else if (n == 20) {
            token = {60, 240};
        } else if (n < 30) {
            token = {660.0 + 420 * (n - 21), 60};
        } else if (n == 30) {
            token = {4620, 60};
        } else {
            token = {4620, 660.0 + 420 * (n - 31)};
        }
        EXPECT_TRUE(sq.contains(QRectF(token, QSizeF(345, 345)))) << "square " << n;
        // The picture box of a square that is no corner lies 60 twips up and left
        // of the token, on the same square.
        if (n % 10 != 0) {
            // For square 1 the box lands at x 3960, on the square's left edge, so this check
            // counts on QRectF::contains including the edge.
            const QPointF box = token - QPointF(60, 60);
            EXPECT_TRUE(sq.contains(box)) << "square " << n;
        }
    }
    // The corner is 615 twips square at 4380. Square 1 is 420 wide and ends at 3960 + 420 = 4380,
    // where the corner begins.
    EXPECT_EQ(SquareRectTwips(0), QRectF(4380, 4380, 615, 615));
    EXPECT_EQ(SquareRectTwips(1), QRectF(3960, 4380, 420, 615));
    EXPECT_TRUE(SquareRectTwips(40).isEmpty());
}

TEST(Board, GroupColoursAreDistinct)
{
    QSet<QRgb> colours;
    for (const GroupMembers& group : kColourGroups) {
        // Comparing rgb() values ignores any difference in alpha, so the eight groups need eight
        // different visible colours.
        colours.insert(GroupColour(group.group).rgb());
    }
    EXPECT_EQ(colours.size(), 8);
}

TEST(AppIconTest, OffersTheUsualSizes)
{
    const QIcon icon = AppIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    // Each of these square sizes must appear in availableSizes as an exact match, not one that
    // could be scaled from another.
    for (int s : {16, 32, 48, 64, 128}) {
        EXPECT_TRUE(sizes.contains(QSize(s, s))) << s;
    }
}

}  // namespace
}  // namespace zelvar::assets
