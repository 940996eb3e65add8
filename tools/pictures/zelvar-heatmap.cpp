// Draws the landing shares of a zelvar-sim report on the game's board, as a PNG or an SVG
// picture: zelvar-sim ... | zelvar-heatmap -o shares.png; or, with --against, how two
// reports differ.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "Heatmap.h"
#include "ShareReport.h"
#include "model/Version.h"
#include "assets/QtNotes.h"
#include "assets/QtText.h"

namespace {

using namespace zelvar::sim;

// Bounds for --size, enforced by CLI::Range when the options are parsed.
constexpr int kMinWidth = 400;
constexpr int kMaxWidth = 8000;
// An SVG's physical size: CSS's 96 pixels to the inch, so that it shows as large as the PNG.
constexpr int kSvgDotsPerInch = 96;

// Exit code 2 marks a refused command line or unreadable input; main uses 1 when the picture or
// the list cannot be written.
int Refuse(const std::string& message)
{
    std::fprintf(stderr, "zelvar-heatmap: %s\n", message.c_str());
    return 2;
}

// Compares from the end, lowering only the characters of text, so end must be given in lower case:
// "out.SVG" ends with ".svg".
bool EndsWith(const std::string& text, const std::string& end)
{
    if (text.size() < end.size()) {
        return false;
    }
    return std::equal(end.rbegin(), end.rend(), text.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// A report from a file, or stdin for "-"; the reason, naming the input, when it is none.
std::variant<ShareReport, std::string> ReadInput(const std::string& name)
{
    // The name used in every message, so that stdin is named rather than shown as "-".
    const std::string shown = name == "-" ? std::string("stdin") : name;
    std::variant<ShareReport, std::string> read;
    if (name == "-") {
        read = ReadShareReport(std::cin);
    } else {
        std::error_code error;
        // The error_code overload does not throw; a folder gets its own message instead of
        // whatever the stream would report.
        if (std::filesystem::is_directory(name, error)) {
            return "cannot read " + shown + ": it is a folder";
        }
        std::ifstream file(name, std::ios::binary);
        if (!file) {
            // errno still holds the reason the open failed.
            return "cannot read " + shown + ": " + std::strerror(errno);
        }
        read = ReadShareReport(file);
    }
    // The parser's own reason is kept but prefixed with the input's name.
    if (auto* reason = std::get_if<std::string>(&read)) {
        return "cannot read " + shown + ": " + *reason;
    }
    return read;
}

// The picture as the bytes of its file.
QByteArray Picture(bool svg, int width, const std::function<void(QPainter&)>& paint, const QString& title,
                   const QString& description)
{
    // Everything is drawn in kHeatmapSize units and scaled to the asked width: a width of half
    // kHeatmapSize.width() gives scale 0.5 and a height of half kHeatmapSize.height(), rounded.
    const qreal scale = static_cast<qreal>(width) / kHeatmapSize.width();
    const QSize size(width, static_cast<int>(std::lround(kHeatmapSize.height() * scale)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        generator.setResolution(kSvgDotsPerInch);
        // The view box stays at kHeatmapSize, so the SVG painter draws unscaled and only the
        // document's size and resolution follow the width.
        generator.setViewBox(QRect(QPoint(0, 0), kHeatmapSize));
        generator.setTitle(title);
        generator.setDescription(description);
        QPainter painter;
        if (!painter.begin(&generator)) {
            // An empty array means failure; WriteWhole turns it into "the picture could not be
            // drawn".
            return {};
        }
        paint(painter);
        if (!painter.end()) {
            return {};
        }
    } else {
        // A new QImage's pixels are not initialised, so the white fill gives the PNG its
        // background.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        paint(painter);
        // Painting must be finished before the image is saved.
        painter.end();
        if (!image.save(&buffer, "PNG")) {
            return {};
        }
    }
    return bytes;
}

// Writes the bytes whole through a temporary file in the same folder, which takes the
// picture's name only once every byte is on the disk; otherwise nothing is left behind.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString& error)
{
    if (bytes.isEmpty()) {
        error = QStringLiteral("the picture could not be drawn");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // Cleared so that a leftover errno is not reported as the reason of this write.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // The system's reason (a full disk, a file too large) says more than Qt's.
        error = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : file.errorString();
        // Discards the temporary file so the target path is left as it was.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // "-" stays when no input is given, so the report is read from stdin.
    std::string input = "-";
    std::string against;
    std::string output;
    // The default width gives scale 1 in Picture.
    int width = kHeatmapSize.width();
    CLI::App app(
        "Draws the landing shares of a zelvar-sim report on the board, with the rent each colour "
        "group can expect, as a PNG or SVG picture; with --against, how the shares of two reports "
        "differ, and which squares differ beyond their intervals.",
        "zelvar-heatmap");
    app.set_version_flag("--version", "zelvar-heatmap " + std::string(zelvar::kVersion),
                         "Print the version and exit");
    app.add_option("input", input, "The report of zelvar-sim, a JSON file; - or nothing reads stdin")
        ->type_name("FILE");
    app.add_option("-o,--output", output, "The picture to write: a .png or .svg file")
        ->type_name("FILE")
        ->required();
    app.add_option("--against", against,
                   "A second report: draw the first one's shares less this one's, and list on stdout "
                   "the squares that differ beyond their intervals")
        ->type_name("FILE");
    app.add_option("--size", width,
                   "The picture's width in pixels, " + std::to_string(kMinWidth) + " to " +
                       std::to_string(kMaxWidth) + " (default 1600); the height is five eighths of it. "
                       "An SVG is as large at 96 pixels to the inch")
        ->type_name("WIDTH")
        ->check(CLI::Range(kMinWidth, kMaxWidth));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const CLI::CallForVersion& e) {
        std::printf("%s\n", e.what());
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const CLI::ParseError& e) {
        return Refuse(std::string(e.what()) + "\nRun zelvar-heatmap --help to see the options.");
    }
    // The suffix alone picks the format, in any letter case.
    const bool svg = EndsWith(output, ".svg");
    if (!svg && !EndsWith(output, ".png")) {
        return Refuse("the picture must be a .png or .svg file, not \"" + output + "\"");
    }
    // stdin can be read only once, so both reports cannot come from it.
    if (input == "-" && against == "-") {
        return Refuse("only one of the two reports can come from stdin");
    }

    // Both reports are read before Qt starts, so bad input is refused without making an
    // application.
    const auto read = ReadInput(input);
    if (const auto* error = std::get_if<std::string>(&read)) {
        return Refuse(*error);
    }
    // The reference stays valid because read lives until main returns.
    const ShareReport& report = std::get<ShareReport>(read);
    std::optional<ShareReport> second;
    if (!against.empty()) {
        auto other = ReadInput(against);
        if (const auto* error = std::get_if<std::string>(&other)) {
            return Refuse(*error);
        }
        second = std::get<ShareReport>(other);
    }

    // Painting text needs the font database of a GUI application, but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt gets its own argument list, so it never sees the tool's options; qtArgc and qtArgv must
    // outlive the application, which they do as locals of main.
    int qtArgc = 1;
    char name[] = "zelvar-heatmap";
    char* qtArgv[] = {name, nullptr};
    zelvar::assets::DropRuntimeFolderNote();
    // Must exist before Picture paints any text.
    const QGuiApplication application(qtArgc, qtArgv);

    // With --against the difference map is drawn and both captions go into the SVG description,
    // labelled A and B.
    const QByteArray picture =
        second ? Picture(
                     svg, width, [&](QPainter& p) { PaintDifferenceMap(p, report, *second); },
                     QStringLiteral("How two runs differ"),
                     zelvar::ToQString("A: " + report.caption + "; B: " + second->caption))
               : Picture(
                     svg, width, [&](QPainter& p) { PaintHeatmap(p, report); },
                     QStringLiteral("Where the tokens land"), zelvar::ToQString(report.caption));
    QString error;
    // The picture is written first; when that fails the run exits 1 and nothing is printed to
    // stdout.
    if (!WriteWhole(zelvar::ToQString(output), picture, error)) {
        std::fprintf(stderr, "zelvar-heatmap: cannot write %s: %s\n", output.c_str(), error.toLocal8Bit().constData());
        return 1;
    }
    if (second) {
        // The list also as text, for a reader who wants the numbers.
        std::string list = "square\tname\tA\tB\tA-B\tmargin\n";
        // One tab-separated row for each square SharesThatDiffer returns, its name looked up in
        // kBoard by square index; %+ prints the sign of A-B.
        for (const ShareDifference& row : SharesThatDiffer(report, *second)) {
            char line[256];
            std::snprintf(line, sizeof line, "%d\t%s\t%.6f\t%.6f\t%+.6f\t%.6f\n", row.square,
                          std::string(zelvar::kBoard[static_cast<std::size_t>(row.square)].name).c_str(), row.first,
                          row.second, row.difference, row.margin);
            list += line;
        }
        // A short write or a failed flush counts as failure and exits 1.
        if (std::fwrite(list.data(), 1, list.size(), stdout) != list.size() || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "zelvar-heatmap: cannot write the list of squares: %s\n", std::strerror(errno));
            return 1;
        }
    }
    return 0;
}
