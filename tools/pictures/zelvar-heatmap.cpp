// Draws the landing shares of a zelvar-sim report on the game's board, as a PNG or an SVG
// picture: zelvar-sim ... | zelvar-heatmap -o shares.png
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "Heatmap.h"
#include "ShareReport.h"
#include "model/Version.h"
#include "assets/QtText.h"

namespace {

using namespace zelvar::sim;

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

}  // namespace

int main(int argc, char** argv)
{
    std::string input = "-";
    std::string output;
    CLI::App app(
        "Draws the landing shares of a zelvar-sim report on the board, with the rent each colour "
        "group can expect, as a PNG or SVG picture.",
        "zelvar-heatmap");
    app.set_version_flag("--version", "zelvar-heatmap " + std::string(zelvar::kVersion),
                         "Print the version and exit");
    app.add_option("input", input, "The report of zelvar-sim, a JSON file; - or nothing reads stdin")
        ->type_name("FILE");
    app.add_option("-o,--output", output, "The picture to write: a .png or .svg file")
        ->type_name("FILE")
        ->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::printf("%s\n", e.what());
        return 0;
    } catch (const CLI::ParseError& e) {
        return Refuse(std::string(e.what()) + "\nRun zelvar-heatmap --help to see the options.");
    }
    const bool svg = EndsWith(output, ".svg");
    if (!svg && !EndsWith(output, ".png")) {
        return Refuse("the picture must be a .png or .svg file, not \"" + output + "\"");
    }

    std::variant<ShareReport, std::string> read;
    if (input == "-") {
        read = ReadShareReport(std::cin);
    } else {
        std::ifstream file(input);
        if (!file) {
            return Refuse("cannot read \"" + input + "\"");
        }
        read = ReadShareReport(file);
    }
    if (const auto* error = std::get_if<std::string>(&read)) {
        return Refuse((input == "-" ? std::string("stdin: ") : input + ": ") + *error);
    }
    const ShareReport& report = std::get<ShareReport>(read);

    // Painting text needs the font database of a GUI application, but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    char name[] = "zelvar-heatmap";
    char* qtArgv[] = {name, nullptr};
    const QGuiApplication application(qtArgc, qtArgv);

    const QString path = zelvar::ToQString(output);
    bool written = false;
    if (svg) {
        QSvgGenerator generator;
        generator.setFileName(path);
        generator.setSize(kHeatmapSize);
        generator.setViewBox(QRect(QPoint(0, 0), kHeatmapSize));
        generator.setTitle(QStringLiteral("Where the tokens land"));
        generator.setDescription(zelvar::ToQString(report.caption));
        QPainter painter;
        if (painter.begin(&generator)) {
            PaintHeatmap(painter, report);
            written = painter.end();
        }
    } else {
        QImage image(kHeatmapSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintHeatmap(painter, report);
        painter.end();
        written = image.save(path, "PNG");
    }
    if (!written) {
        std::fprintf(stderr, "zelvar-heatmap: cannot write \"%s\"\n", output.c_str());
        return 1;
    }
    return 0;
}
