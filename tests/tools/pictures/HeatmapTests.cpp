// The board picture of a report: shaded by share, labelled, and written as PNG or SVG.
#include <gtest/gtest.h>

#include <QImage>

#include "Heatmap.h"
#include "RunProgram.h"

namespace zelvar::testing {
namespace {

std::string ReportWithShares(int hot)
{
    std::string shares = "[";
    for (int s = 0; s < 40; ++s) {
        shares += (s == 0 ? "" : ", ") + std::string(s == hot ? "0.0835" : "0.0235");
    }
    return "{\"mode\": \"exact\", \"arguments\": {\"players\": 4, \"jail\": \"roll\"}, "
           "\"landings_per_turn\": 1.0, "
           "\"shares\": " +
           shares + "]}";
}

QImage Painted(const sim::ShareReport& report)
{
    QImage image(sim::kHeatmapSize, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    sim::PaintHeatmap(painter, report);
    return image;
}

TEST(Heatmap, ASquareIsShadedByItsShare)
{
    // The same smallest and largest shares in both, on Free Parking and Go, and
    // Boardwalk once near the one and once near the other.
    sim::ShareReport low;
    sim::ShareReport high;
    low.landingsPerTurn = high.landingsPerTurn = 1;
    for (int s = 0; s < 40; ++s) {
        low.shares[static_cast<std::size_t>(s)] = high.shares[static_cast<std::size_t>(s)] = 0.025;
    }
    low.shares[0] = high.shares[0] = 0.04;
    low.shares[20] = high.shares[20] = 0.01;
    low.shares[39] = 0.012;
    high.shares[39] = 0.038;
    low.shares[1] = 0.038;
    high.shares[1] = 0.012;
    const QImage cold = Painted(low);
    const QImage hot = Painted(high);
    // Near the corner of a square, clear of its label: the same picture of the board
    // under a pale and under a deep shade.
    auto corner = [](int square) {
        const QRectF area = sim::SquareArea(square);
        return (area.topLeft() + QPointF(area.width() * 0.1, area.height() * 0.15)).toPoint();
    };
    EXPECT_LT(hot.pixelColor(corner(39)).green() + 60, cold.pixelColor(corner(39)).green());
    EXPECT_GT(hot.pixelColor(corner(1)).green(), cold.pixelColor(corner(1)).green() + 60);
    EXPECT_EQ(cold.pixelColor(corner(5)), hot.pixelColor(corner(5)));
}

TEST(Heatmap, WritesAPngOrAnSvgWithTheSharesWritten)
{
    const std::filesystem::path folder = TestFolder();
    const std::string png = (folder / "shares.png").string();
    const ProgramRun fromStdin = RunProgram(kHeatmapProgram, {"-o", png}, ReportWithShares(24));
    ASSERT_EQ(fromStdin.exitCode, 0) << fromStdin.err;
    const QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.size(), sim::kHeatmapSize);

    const std::filesystem::path input = folder / "report.json";
    std::ofstream(input) << ReportWithShares(24);
    const std::string svg = (folder / "shares.svg").string();
    const ProgramRun fromFile = RunProgram(kHeatmapProgram, {input.string(), "--output", svg});
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
    const std::string picture = ReadFile(svg);
    EXPECT_NE(picture.find("<svg"), std::string::npos);
    EXPECT_NE(picture.find("8.35%"), std::string::npos);  // the label of the hot square
    EXPECT_NE(picture.find("Exact long-run shares, jail: roll"), std::string::npos);
}

TEST(Heatmap, BadInputIsNamedAndExitsTwo)
{
    const std::string png = (TestFolder() / "never.png").string();
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string reason;
    } refusals[] = {
        {{"-o", png}, "{\"shares\": [0.5]", "stdin: the input is not JSON"},
        {{"-o", png}, "{\"turns\": 5}", "neither \"shares\" nor \"landings\""},
        {{"-o", png + ".gif"}, ReportWithShares(1), "must be a .png or .svg file"},
        {{"/nonexistent/report.json", "-o", png}, "", "cannot read \"/nonexistent/report.json\""},
        {{}, ReportWithShares(1), "--output is required"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.reason);
        const ProgramRun run = RunProgram(kHeatmapProgram, r.arguments, r.input);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(r.reason), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(png));
    }
}

}  // namespace
}  // namespace zelvar::testing
