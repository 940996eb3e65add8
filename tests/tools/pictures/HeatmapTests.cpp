// The board picture of a report: shaded by share, labelled, and written as PNG or SVG.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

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

// A report with every share at the mean but Go at the top of the scale and Free Parking
// at its foot, so that two such reports share one scale and differ only where a test
// sets them apart.
sim::ShareReport FlatReport()
{
    sim::ShareReport report;
    report.landingsPerTurn = 1;
    report.shares.fill(0.025);
    report.shares[0] = 0.04;
    report.shares[20] = 0.01;
    return report;
}

TEST(Heatmap, ASquareIsShadedByItsShare)
{
    // The same smallest and largest shares in both, on Free Parking and Go, and
    // Boardwalk once near the one and once near the other.
    sim::ShareReport low = FlatReport();
    sim::ShareReport high = FlatReport();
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
        // Clear of the band along the inner edge and of the badge along the outer one.
        const bool column = area.width() > area.height();
        return (area.topLeft() + (column ? QPointF(area.width() * 0.55, area.height() * 0.15)
                                         : QPointF(area.width() * 0.15, area.height() * 0.55)))
            .toPoint();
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

// A login without a runtime folder (su, ssh, cron) draws the picture with nothing on stderr:
// Qt's note that XDG_RUNTIME_DIR is not set says nothing to the analyst.
TEST(Heatmap, NothingOnStderrWithoutARuntimeFolder)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const std::string png = (TestFolder() / "shares.png").string();
    const ProgramRun run = RunProgram(kHeatmapProgram, {"-o", png}, ReportWithShares(24));
    if (!runtime.isNull()) {
        qputenv("XDG_RUNTIME_DIR", runtime);
    }
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
}

// The report with one line changed, for a fault at a known line.
std::string WithLine(const std::string& report, const std::string& key, const std::string& line)
{
    std::istringstream lines(report);
    std::string changed;
    for (std::string l; std::getline(lines, l);) {
        changed += (l.find("\"" + key + "\"") != std::string::npos ? line : l) + "\n";
    }
    return changed;
}

// A report as the simulator writes it, a key a line, with `key` set to `value`.
std::string Pretty(int hot, const std::string& key = {}, const std::string& value = {})
{
    nlohmann::json report = nlohmann::json::parse(ReportWithShares(hot));
    if (!key.empty()) {
        report[key] = nlohmann::json::parse(value);
    }
    return report.dump(2);
}

// "line N: " for the line of the text that holds `what`.
std::string LineOf(const std::string& text, const std::string& what)
{
    const auto before = text.substr(0, text.find(what));
    return "line " + std::to_string(std::count(before.begin(), before.end(), '\n') + 1) + ": ";
}

TEST(Heatmap, BadInputIsNamedAndExitsTwo)
{
    const std::filesystem::path folder = TestFolder();
    const std::string png = (folder / "never.png").string();
    std::string sharesWithText = Pretty(1);
    sharesWithText.replace(sharesWithText.find("0.0235"), 6, "\"x\"");
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string reason;
    } refusals[] = {
        {{"-o", png}, "{\"shares\": [0.5]", "cannot read stdin: it is not JSON: line 1, column 17"},
        {{"-o", png}, "{\"turns\": 5}", "neither \"shares\" nor \"landings\""},
        {{"-o", png + ".gif"}, ReportWithShares(1), "must be a .png or .svg file"},
        {{"/nonexistent/report.json", "-o", png}, "", "cannot read /nonexistent/report.json: No such file"},
        {{folder.string(), "-o", png}, "", "it is a folder"},
        {{}, ReportWithShares(1), "--output is required"},
        {{"-o", png, "--size", "20"}, ReportWithShares(1), "--size"},
        {{"-o", png}, Pretty(1, "mode", "5"), LineOf(Pretty(1, "mode", "5"), "\"mode\"") + "\"mode\" must be"},
        {{"-o", png}, WithLine(Pretty(1), "landings_per_turn", "  \"landings_per_turn\": 1e400,"),
         "the number 1e400 is too large"},
        {{"-o", png}, sharesWithText, LineOf(sharesWithText, "\"x\"") + "expected a number"},
        {{"-o", png}, std::string(20000, '[') + std::string(20000, ']'), "line 1: nested deeper than 64"},
        {{"-o", png}, "{\"shares\": " + std::string(20000, '[') + std::string(20000, ']') + "}", "nested deeper"},
        {{"-o", png}, Pretty(1, "arguments", "[]"), "\"arguments\" must be an object"},
        {{"-", "--against", "-", "-o", png}, ReportWithShares(1), "only one of the two reports"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.reason);
        const ProgramRun run = RunProgram(kHeatmapProgram, r.arguments, r.input);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("zelvar-heatmap: " ), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(r.reason), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(png));
    }
}

TEST(Heatmap, AFailedWriteLeavesNoFileAndExitsOne)
{
    const std::filesystem::path folder = TestFolder();
    const std::filesystem::path input = folder / "report.json";
    std::ofstream(input) << ReportWithShares(3);
    for (const char* name : {"cut.png", "cut.svg"}) {
        SCOPED_TRACE(name);
        // A disk that fills part way: a file may grow to 16 KB, and a write beyond fails.
        const std::string command = "ulimit -f 16; trap '' XFSZ; " + Quoted(std::string(kHeatmapProgram)) + " " +
                                    Quoted(input.string()) + " -o " + Quoted((folder / name).string()) +
                                    " 2>" + Quoted((folder / "err").string());
        const int status = std::system(("sh -c " + Quoted(command)).c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_NE(ReadFile(folder / "err").find("cannot write"), std::string::npos) << ReadFile(folder / "err");
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            left.push_back(entry.path().filename().string());
        }
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"err", "report.json"}));  // no picture, no temporary file
    }
}

TEST(Heatmap, SizeSetsThePictureAndTheSvgIsAsLargeAtNinetySixToTheInch)
{
    const std::filesystem::path folder = TestFolder();
    const std::string png = (folder / "small.png").string();
    ASSERT_EQ(RunProgram(kHeatmapProgram, {"-o", png, "--size", "800"}, ReportWithShares(3)).exitCode, 0);
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(800, 500));
    const std::string svg = (folder / "small.svg").string();
    ASSERT_EQ(RunProgram(kHeatmapProgram, {"-o", svg, "--size", "960"}, ReportWithShares(3)).exitCode, 0);
    const std::string text = ReadFile(svg);
    // 960 pixels at 96 to the inch are ten inches.
    EXPECT_NE(text.find("width=\"254mm\" height=\"158.75mm\""), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("viewBox=\"0 0 1600 1000\""), std::string::npos);
}

TEST(Heatmap, TheTintLeavesTheColourBandsAndTheBadgesSitOverThePrices)
{
    sim::ShareReport cold = FlatReport();
    sim::ShareReport hot = FlatReport();
    cold.shares[31] = 0.011;  // Pacific Avenue, a green street
    hot.shares[31] = 0.039;
    cold.shares[1] = 0.039;
    hot.shares[1] = 0.011;
    const QImage coldImage = Painted(cold);
    const QImage hotImage = Painted(hot);
    const QRectF area = sim::SquareArea(31);
    // The band lies along the inner edge (the left of a right-hand square): the same green
    // under the palest and the deepest shade.
    const QPoint band = QPointF(area.left() + 8, area.center().y()).toPoint();
    EXPECT_EQ(coldImage.pixelColor(band), hotImage.pixelColor(band));
    EXPECT_GT(hotImage.pixelColor(band).green(), hotImage.pixelColor(band).red() + 50);
    // The badge lies at the outer edge, clear of the band and of the middle where the name is.
    const QRectF badge = sim::BadgeArea(31);
    EXPECT_TRUE(area.contains(badge));
    EXPECT_GT(badge.left(), area.center().x() + area.width() / 4);
    const QRectF top = sim::BadgeArea(25);
    EXPECT_LT(top.bottom(), sim::SquareArea(25).top() + sim::SquareArea(25).height() / 4);
}

sim::ShareReport Flat(double margin)
{
    sim::ShareReport report;
    report.landingsPerTurn = 1;
    report.shares.fill(0.025);
    report.margins.fill(margin);
    return report;
}

TEST(Heatmap, TheDifferenceTableListsWhatLiesBeyondTheIntervals)
{
    sim::ShareReport first = Flat(0.0003);
    sim::ShareReport second = Flat(0.0004);  // together 0.0005 either side
    first.shares[24] += 0.0012;               // far beyond
    first.shares[0] -= 0.0006;                // just beyond, and below
    first.shares[5] += 0.0004;                // within
    first.shares[39] -= 0.0010;               // to keep the sum
    const std::vector<sim::ShareDifference> rows = sim::SharesThatDiffer(first, second);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].square, 24);
    EXPECT_EQ(rows[1].square, 39);
    EXPECT_EQ(rows[2].square, 0);
    EXPECT_NEAR(rows[2].difference, -0.0006, 1e-12);
    EXPECT_NEAR(rows[2].margin, 0.0005, 1e-12);
    // Exact against exact: every difference counts, and none without one.
    EXPECT_TRUE(sim::SharesThatDiffer(Flat(0), Flat(0)).empty());

    // The program draws it and lists the same squares on stdout.
    const std::filesystem::path folder = TestFolder();
    const std::filesystem::path a = folder / "a.json";
    std::ofstream(a) << ReportWithShares(24);
    const ProgramRun run = RunProgram(kHeatmapProgram, {a.string(), "--against", "-", "-o", (folder / "d.png").string()},
                                      ReportWithShares(7));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "square\tname\tA\tB\tA-B\tmargin\n"
              "7\tChance\t0.023500\t0.083500\t-0.060000\t0.000000\n"
              "24\tIllinois Avenue\t0.083500\t0.023500\t+0.060000\t0.000000\n");
    EXPECT_EQ(QImage(QString::fromStdString((folder / "d.png").string())).size(), sim::kHeatmapSize);
}

}  // namespace
}  // namespace zelvar::testing
