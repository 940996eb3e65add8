// The board picture of a report: shaded by share, labelled, and written as PNG or SVG.
#include <gtest/gtest.h>

#include <QImage>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Heatmap.h"
#include "assets/BoardPainter.h"
#include "OddTargets.h"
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
        {{"-o", png}, sharesWithText, LineOf(sharesWithText, "\"x\"") + "expected a share from 0 to 1"},
        {{"-o", png}, std::string(20000, '[') + std::string(20000, ']'), "line 1: nested deeper than 64"},
        {{"-o", png}, "{\"shares\": " + std::string(20000, '[') + std::string(20000, ']') + "}", "nested deeper"},
        {{"-o", png}, Pretty(1, "arguments", "[]"), "\"arguments\" must be an object"},
        {{"-", "--against", "-", "-o", png}, ReportWithShares(1), "only one of the two reports"},
        {{"-o", png, "--per-turn"}, ReportWithShares(1), "--per-turn compares two reports"},
        // Script in a text of the report: no text reaches the picture that the simulator did not write.
        {{"-o", png}, Pretty(1, "arguments", R"({"jail": "roll</desc><script>alert(1)</script><desc>"})"),
         "\"jail\" must be roll, pay or card, not \"roll</desc><script>"},
        // Read with a limit, not to the end of an endless file.
        {{"/dev/zero", "-o", png}, "", "cannot read /dev/zero: it is larger than 256 MiB"},
        {{"-o", png + std::string(100'000, 'x') + ".gif"}, ReportWithShares(1), "...\" (100"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.reason);
        const ProgramRun run = RunProgram(kHeatmapProgram, r.arguments, r.input);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("zelvar-heatmap: " ), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(r.reason), std::string::npos) << run.err.substr(0, 1000);
        EXPECT_LT(run.err.size(), 1000u);
        EXPECT_FALSE(std::filesystem::exists(png));
    }
}

TEST(Heatmap, AnOddTargetIsRefusedAndLeftAlone)
{
    const std::filesystem::path folder = TestFolder();
    for (const OddTarget& target : MakeOddTargets(folder, ".png")) {
        SCOPED_TRACE(target.path.filename().string());
        const ProgramRun run = RunProgram(kHeatmapProgram, {"-o", target.path.string()}, ReportWithShares(2));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "zelvar-heatmap: cannot write " + target.path.string() + ": it is " + target.what +
                               ", not a regular file\n");
        EXPECT_EQ(std::filesystem::status(target.path).type(), target.type);
    }
    // The help on a full disk is a failure too, and said so.
    const int status = std::system((Quoted(std::string(kHeatmapProgram)) + " --help > /dev/full 2>" +
                                    Quoted((folder / "err").string()))
                                       .c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadFile(folder / "err"), "zelvar-heatmap: cannot write the help: No space left on device\n");
}

TEST(Heatmap, AFailedWriteLeavesNoFileAndExitsOne)
{
    const std::filesystem::path folder = TestFolder();
    const std::filesystem::path input = folder / "report.json";
    std::ofstream(input) << ReportWithShares(3);
    for (const char* name : {"cut.png", "cut.svg"}) {
        SCOPED_TRACE(name);
        // A disk that fills part way: a file may grow to 16 blocks, and a write beyond fails.
        const std::string command = "ulimit -f 16; " + Quoted(std::string(kHeatmapProgram)) + " " +
                                    Quoted(input.string()) + " -o " + Quoted((folder / name).string()) +
                                    " 2>" + Quoted((folder / "err").string());
        const int status = std::system(("sh -c " + Quoted(command)).c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(ReadFile(folder / "err"),
                  "zelvar-heatmap: cannot write " + (folder / name).string() + ": File too large\n");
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

TEST(Heatmap, TheDifferenceIsDrawnAndItsSquaresListed)
{
    // Exact against exact: every difference of 0.01 points or more is listed.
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
    // By landings a throw: the same shares at a tenth more landings a throw differ everywhere.
    std::string more = ReportWithShares(7);
    const std::string once = "\"landings_per_turn\": 1.0";
    more.replace(more.find(once), once.size(), "\"landings_per_turn\": 1.1");
    const ProgramRun perTurn = RunProgram(
        kHeatmapProgram, {"-", "--against", a.string(), "--per-turn", "-o", (folder / "t.svg").string()}, more);
    ASSERT_EQ(perTurn.exitCode, 0) << perTurn.err;
    EXPECT_EQ(std::count(perTurn.out.begin(), perTurn.out.end(), '\n'), 41);
    EXPECT_NE(ReadFile(folder / "t.svg").find("landings a throw, A less B"), std::string::npos);
}

// An SVG as an XML parser reads it: whether it is well formed, its elements, and the texts of
// its <title>, <desc> and <text> elements.
struct SvgRead {
    bool wellFormed = false;
    std::set<QString> elements;
    QString title;
    QString description;
    QStringList texts;
};

SvgRead ReadSvg(const QByteArray& bytes)
{
    SvgRead read;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString name = xml.name().toString();
        read.elements.insert(name);
        if (name == QLatin1String("title")) {
            read.title = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (name == QLatin1String("desc")) {
            read.description = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (name == QLatin1String("text")) {
            read.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    read.wellFormed = !xml.hasError();
    return read;
}

TEST(Heatmap, TheManualPageNamesEveryOption)
{
    EXPECT_GE(ExpectManualNamesEveryOption(RunProgram(kHeatmapProgram, {"--help"}).out, kHeatmapManual), 7);
}

TEST(Heatmap, EveryTextOfAnSvgIsEscaped)
{
    const QString hostile[] = {
        QStringLiteral("roll</desc><script>alert(1)</script><desc>"),
        QStringLiteral("</title><svg onload=\"alert(1)\">"),
        QStringLiteral("<![CDATA[ ]]> & &amp; \"quoted\" 'single'"),
    };
    for (const QString& text : hostile) {
        SCOPED_TRACE(text.toStdString());
        const QByteArray bytes = sim::PictureBytes(
            true, 800,
            [&](QPainter& p) {
                p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
                p.drawText(QPointF(20, 20), text);
            },
            text, text);
        const SvgRead svg = ReadSvg(bytes);
        ASSERT_TRUE(svg.wellFormed) << bytes.toStdString();
        EXPECT_EQ(svg.elements.count(QStringLiteral("script")), 0u);
        EXPECT_EQ(svg.elements.count(QStringLiteral("svg")), 1u);  // no second one opened by a text
        EXPECT_EQ(svg.title, text);
        EXPECT_EQ(svg.description, text);
        EXPECT_TRUE(svg.texts.contains(text)) << svg.texts.join(QLatin1Char('|')).toStdString();
    }
}

TEST(Heatmap, AnApproximateReportSaysSoInItsTitle)
{
    const std::filesystem::path folder = TestFolder();
    const std::string svg = (folder / "card.svg").string();
    std::string report = ReportWithShares(5);
    report.replace(report.find("\"exact\""), 7, "\"approximate\"");
    report.replace(report.find("\"roll\""), 6, "\"card\"");
    ASSERT_EQ(RunProgram(kHeatmapProgram, {"-o", svg}, report).exitCode, 0);
    const SvgRead read = ReadSvg(QByteArray::fromStdString(ReadFile(svg)));
    EXPECT_EQ(read.title, QStringLiteral("Where the tokens land (approximate)"));
    EXPECT_EQ(read.description, QStringLiteral("Approximate long-run shares, jail: card, 4 players"));
    EXPECT_TRUE(read.texts.contains(QStringLiteral("Where the tokens land (approximate)")));
    // The rent is per throw, which is what the simulator's turn is.
    EXPECT_TRUE(read.texts.contains(QStringLiteral("Rent a whole group earns per opponent throw")));
}

// The contrast of two colours as the Web Content Accessibility Guidelines measure it.
double Contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where a street's colour band lies in the picture.
QRectF BandArea(int square)
{
    const QRectF band = assets::BuildingBandTwips(square);
    if (band.isEmpty()) {
        return {};
    }
    const QRectF twips = assets::SquareRectTwips(square);
    const QRectF area = sim::SquareArea(square);
    const double k = area.width() / twips.width();
    return {area.left() + (band.left() - twips.left()) * k, area.top() + (band.top() - twips.top()) * k,
            band.width() * k, band.height() * k};
}

// For each square, its darkest ink (names and pictures) against its shade, the colour most
// of it has, clear of its badge and colour band.
void ExpectNamesStandOut(const QImage& image, const std::string& map)
{
    for (int square = 0; square < 40; ++square) {
        const QRect area = sim::SquareArea(square).toAlignedRect().adjusted(3, 3, -3, -3);
        const QRectF badge = sim::BadgeArea(square).adjusted(-3, -3, 3, 3);
        const QRectF band = BandArea(square).adjusted(-2, -2, 2, 2);
        std::map<QRgb, int> counts;
        QColor darkest = Qt::white;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QPointF at(x, y);
                if (badge.contains(at) || band.contains(at)) {
                    continue;
                }
                const QColor colour = image.pixelColor(x, y);
                ++counts[colour.rgb()];
                if (colour.lightnessF() < darkest.lightnessF()) {
                    darkest = colour;
                }
            }
        }
        const auto shade = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        });
        EXPECT_GE(Contrast(darkest, QColor::fromRgb(shade->first)), 4.5)
            << map << ", square " << square << ": ink " << darkest.name().toStdString() << " on "
            << QColor::fromRgb(shade->first).name().toStdString();
    }
}

TEST(Heatmap, TheNamesStandOutFromEveryShadeOnBothMaps)
{
    // Shares and differences from one end of each scale to the other, and back.
    for (const bool rising : {true, false}) {
        sim::ShareReport report = FlatReport();
        sim::ShareReport first = FlatReport();
        sim::ShareReport second = FlatReport();
        first.games = second.games = 10;
        for (int s = 0; s < 40; ++s) {
            const double t = (rising ? s : 39 - s) / 39.0;  // 0 to 1
            report.shares[static_cast<std::size_t>(s)] = 0.01 + 0.03 * t;
            first.margins[static_cast<std::size_t>(s)] = second.margins[static_cast<std::size_t>(s)] = 0.0001;
            // From five margins below to five above, the middle ones within.
            first.shares[static_cast<std::size_t>(s)] += (t - 0.5) * 10 * 0.0001 * std::sqrt(2.0) *
                                                         sim::ManySquaresWidening(10);
        }
        ExpectNamesStandOut(Painted(report), "heat map");
        QImage image(sim::kHeatmapSize, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        sim::PaintDifferenceMap(painter, first, second);
        painter.end();
        ExpectNamesStandOut(image, "difference map");
        // Exact against exact: no margins, the scale from the largest difference.
        first.margins.fill(0);
        second.margins.fill(0);
        QImage exact(sim::kHeatmapSize, QImage::Format_ARGB32_Premultiplied);
        QPainter exactPainter(&exact);
        sim::PaintDifferenceMap(exactPainter, first, second);
        exactPainter.end();
        ExpectNamesStandOut(exact, "exact difference map");
    }
}

}  // namespace
}  // namespace zelvar::testing
