// Draws the landing shares of a zelvar-sim report on the game's board, as a PNG or an SVG
// picture: zelvar-sim ... | zelvar-heatmap -o shares.png; or, with --against, how two
// reports differ.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <QGuiApplication>

#include "Echo.h"
#include "Heatmap.h"
#include "Offscreen.h"
#include "ShareReport.h"
#include "assets/QtText.h"
#include "engine/OutputFile.h"
#include "model/Version.h"

namespace {

using namespace zelvar::sim;

constexpr int kMinWidth = 400;
constexpr int kMaxWidth = 8000;

int Refuse(const std::string& message)
{
    std::fprintf(stderr, "zelvar-heatmap: %s\n", message.c_str());
    return 2;
}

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
    const std::string shown = name == "-" ? std::string("stdin") : Cut(name);
    std::variant<ShareReport, std::string> read;
    if (name == "-") {
        read = ReadShareReport(std::cin);
    } else {
        std::error_code error;
        if (std::filesystem::is_directory(name, error)) {
            return "cannot read " + shown + ": it is a folder";
        }
        std::ifstream file(name, std::ios::binary);
        if (!file) {
            return "cannot read " + shown + ": " + std::strerror(errno);
        }
        read = ReadShareReport(file);
    }
    if (auto* reason = std::get_if<std::string>(&read)) {
        return "cannot read " + shown + ": " + *reason;
    }
    return read;
}

// Help or the version on stdout; a failed write is said, not passed over.
int PrintOut(const std::string& text, const char* what)
{
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "zelvar-heatmap: cannot write %s: %s\n", what, std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // A file size limit must fail a write with a message, not end the program unannounced.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string input = "-";
    std::string against;
    std::string output;
    bool perTurn = false;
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
    app.add_option("-o,--output", output,
                   "The picture to write: a .png or .svg file, written whole or not at all; an existing "
                   "one must be a regular file")
        ->type_name("FILE")
        ->required();
    app.add_option("--against", against,
                   "A second report: draw the first one's shares less this one's, and list on stdout "
                   "the squares that differ beyond their intervals")
        ->type_name("FILE");
    app.add_flag("--per-turn", perTurn,
                 "With --against: compare the landings a throw on each square instead of the shares");
    app.add_option("--size", width,
                   "The picture's width in pixels, " + std::to_string(kMinWidth) + " to " +
                       std::to_string(kMaxWidth) + " (default 1600); the height is five eighths of it. "
                       "An SVG is as large at 96 pixels to the inch")
        ->type_name("WIDTH")
        ->check(CLI::Range(kMinWidth, kMaxWidth));
    app.footer("Exit status: 0 drawn, 1 the picture could not be written, 2 a bad argument, report or "
               "output file.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return PrintOut(app.help(), "the help");
    } catch (const CLI::CallForVersion& e) {
        return PrintOut(std::string(e.what()) + "\n", "the version");
    } catch (const CLI::ParseError& e) {
        return Refuse(Cut(e.what()) + "\nRun zelvar-heatmap --help to see the options.");
    }
    const bool svg = EndsWith(output, ".svg");
    if (!svg && !EndsWith(output, ".png")) {
        return Refuse("the picture must be a .png or .svg file, not " + Echoed(output));
    }
    if (input == "-" && against == "-") {
        return Refuse("only one of the two reports can come from stdin");
    }
    if (perTurn && against.empty()) {
        return Refuse("--per-turn compares two reports: name the second with --against");
    }
    if (const auto fault = zelvar::CheckOutputFile(output)) {
        return Refuse("cannot write " + Cut(output) + ": " + fault->reason);
    }

    const auto read = ReadInput(input);
    if (const auto* error = std::get_if<std::string>(&read)) {
        return Refuse(*error);
    }
    const ShareReport& report = std::get<ShareReport>(read);
    std::optional<ShareReport> second;
    if (!against.empty()) {
        auto other = ReadInput(against);
        if (const auto* error = std::get_if<std::string>(&other)) {
            return Refuse(*error);
        }
        second = std::get<ShareReport>(other);
    }
    const Measure measure = perTurn ? Measure::LandingsPerTurn : Measure::Shares;

    // Painting text needs the font database of a GUI application, but no screen.
    zelvar::pictures::PrepareOffscreen();
    int qtArgc = 1;
    char name[] = "zelvar-heatmap";
    char* qtArgv[] = {name, nullptr};
    const QGuiApplication application(qtArgc, qtArgv);

    const QByteArray picture =
        second ? PictureBytes(
                     svg, width, [&](QPainter& p) { PaintDifferenceMap(p, report, *second, measure); },
                     DifferenceTitle(measure), zelvar::ToQString("A: " + report.caption + "; B: " + second->caption))
               : PictureBytes(
                     svg, width, [&](QPainter& p) { PaintHeatmap(p, report); }, HeatmapTitle(report),
                     zelvar::ToQString(report.caption));
    if (picture.isEmpty()) {
        std::fprintf(stderr, "zelvar-heatmap: cannot write %s: the picture could not be drawn\n", Cut(output).c_str());
        return 1;
    }
    if (const auto fault = zelvar::WriteOutputFile(output, std::string_view(picture.constData(), picture.size()))) {
        std::fprintf(stderr, "zelvar-heatmap: cannot write %s: %s\n", Cut(output).c_str(), fault->reason.c_str());
        return fault->refused ? 2 : 1;
    }
    if (second) {
        // The list also as text, for a reader who wants the numbers.
        std::string list = "square\tname\tA\tB\tA-B\tmargin\n";
        for (const ShareDifference& row : SharesThatDiffer(report, *second, measure)) {
            char line[256];
            std::snprintf(line, sizeof line, "%d\t%s\t%.6f\t%.6f\t%+.6f\t%.6f\n", row.square,
                          std::string(zelvar::kBoard[static_cast<std::size_t>(row.square)].name).c_str(), row.first,
                          row.second, row.difference, row.margin);
            list += line;
        }
        if (std::fwrite(list.data(), 1, list.size(), stdout) != list.size() || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "zelvar-heatmap: cannot write the list of squares: %s\n", std::strerror(errno));
            return 1;
        }
    }
    return 0;
}
