// Feeds zelvar-heatmap mutated reports, some with hostile texts, to be written as PNG or
// SVG, over a device, a pipe, a socket or a folder, or under a file size limit, and fails on
// any run that does not end as the tool promises: a picture (0), a failed write that says why
// and leaves nothing (1), or a refusal that names its cause (2); never a crash, a hang, a
// sanitizer's report, a target replaced, or an SVG that an XML parser does not read as plain
// text and shapes.
//
//   heatmap-fuzz TOOL CASES [SEED]
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QXmlStreamReader>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "ExactShares.h"
#include "OddTargets.h"
#include "SimReport.h"

namespace {

using Random = std::mt19937_64;

std::string ValidReport()
{
    zelvar::sim::SimOptions options;
    options.exact = true;
    const zelvar::sim::ExactShares exact = zelvar::sim::SolveExactShares(options.jail, options.players);
    return zelvar::sim::ReportText(zelvar::sim::ExactReport(options, exact, 0.1));
}

std::size_t Pick(Random& random, std::size_t size)
{
    return size == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
}

// Texts a hostile report carries to get markup into an SVG, as JSON strings.
const char* const kHostile[] = {
    R"("roll</desc><script>alert(1)</script><desc>")", R"("</title><svg onload=\"alert(1)\">")",
    R"("<![CDATA[x]]> & &amp; &#60;script&#62;")",     R"("\u003cscript\u003e")",
    R"("exact\"><script>")",                          R"("CPU1<!--")",
};

// One of the faults a hostile or broken file holds: a mangled byte, a value of the wrong
// type, a number out of range, deep nesting, a cut, a repeat, a hostile text or key.
std::string Mutated(const std::string& valid, Random& random)
{
    static const char* const kValues[] = {
        "5", "-1", "1e400", "-1e400", "1e-400", "null", "true", "\"x\"", "[]", "{}", "[1,2]",
        "18446744073709551616", "0.5", "NaN", "\"\\u0000\"", "\"mode\"", "[[[[[[[[[[]]]]]]]]]]", "{\"a\":"};
    std::string text = valid;
    // A fifth left whole, so that the writing is tried as often as the reading.
    const int edits = static_cast<int>(Pick(random, 5));
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = Pick(random, text.size());
        switch (Pick(random, 10)) {
        case 8: {  // a text swapped for a hostile one
            const std::size_t quote = text.find(": \"", at);
            if (quote != std::string::npos) {
                const std::size_t end = text.find('"', quote + 3);
                if (end != std::string::npos) {
                    text.replace(quote + 2, end + 1 - (quote + 2), kHostile[Pick(random, std::size(kHostile))]);
                }
            }
            break;
        }
        case 9: {  // a hostile key added to an object
            const std::size_t brace = text.find('{', at);
            if (brace != std::string::npos) {
                text.insert(brace + 1, std::string(kHostile[Pick(random, std::size(kHostile))]) + ": 1, ");
            }
            break;
        }
        case 0:  // a byte changed
            text[at] = static_cast<char>(Pick(random, 256));
            break;
        case 1: {  // a value swapped for another kind
            const std::size_t colon = text.find(": ", at);
            if (colon != std::string::npos) {
                const std::size_t end = text.find_first_of(",\n}", colon + 2);
                text.replace(colon + 2, end - colon - 2, kValues[Pick(random, std::size(kValues))]);
            }
            break;
        }
        case 2:  // a number made huge or odd
            text.insert(at, kValues[Pick(random, std::size(kValues))]);
            break;
        case 3: {  // nesting, sometimes very deep
            const std::size_t depth = Pick(random, 2) == 0 ? 30 : 20000;
            text.insert(at, std::string(depth, '[') + std::string(depth, ']'));
            break;
        }
        case 4:  // cut short
            text.resize(at);
            break;
        case 5: {  // a stretch repeated
            const std::size_t length = Pick(random, 200);
            text.insert(at, text.substr(at, length));
            break;
        }
        case 6:  // a stretch removed
            text.erase(at, Pick(random, 60));
            break;
        default: {  // a key renamed
            const std::size_t quote = text.find('"', at);
            if (quote != std::string::npos && quote + 1 < text.size()) {
                text[quote + 1] = static_cast<char>('a' + Pick(random, 26));
            }
            break;
        }
        }
    }
    return text;
}

struct Outcome {
    bool exited = false;
    int code = -1;
    int signal = 0;
    std::string err;
};

// `sizeLimit`, when not 0, is the largest file the tool may write, with SIGXFSZ left as it
// comes: the tool must ignore it itself.
Outcome Run(const std::string& tool, const std::filesystem::path& input, const std::filesystem::path& picture,
            const std::filesystem::path& errFile, rlim_t sizeLimit)
{
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_DFL);
        if (sizeLimit > 0) {
            const rlimit limit{sizeLimit, sizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, STDERR_FILENO);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        alarm(60);  // a hang ends as a signal, which fails the case
        execl(tool.c_str(), tool.c_str(), input.c_str(), "-o", picture.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Outcome outcome;
    outcome.exited = WIFEXITED(status);
    outcome.code = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    std::ifstream in(errFile);
    std::ostringstream text;
    text << in.rdbuf();
    outcome.err = text.str();
    return outcome;
}

// What an SVG the tool wrote may hold: well-formed XML of shapes and plain text, no script
// and no handler of an event. The reason when it does not.
std::string SvgFault(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    QXmlStreamReader xml(QByteArray::fromStdString(bytes.str()));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("script") || xml.name() == QLatin1String("foreignObject")) {
            return "an SVG with a <" + xml.name().toString().toStdString() + "> element";
        }
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (attribute.name().startsWith(QLatin1String("on"))) {
                return "an SVG with an event handler " + attribute.name().toString().toStdString();
            }
        }
    }
    return xml.hasError() ? "an SVG that is not well formed: " + xml.errorString().toStdString() : std::string();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: heatmap-fuzz TOOL CASES [SEED]\n";
        return 2;
    }
    const std::string tool = argv[1];
    const long cases = std::stol(argv[2]);
    Random random(argc > 3 ? std::stoull(argv[3]) : 1);
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("zelvar-heatmap-fuzz." + std::to_string(getpid()));
    fs::create_directories(folder / "odd");
    fs::create_directories(folder / "kept");
    const std::vector<zelvar::testing::OddTarget> odd = zelvar::testing::MakeOddTargets(folder / "odd", ".svg");
    const std::vector<std::string> oddFiles = zelvar::testing::FilesIn(folder / "odd");
    const std::string valid = ValidReport();

    long failures = 0;
    long pictures = 0;
    long writeFailures = 0;
    for (long k = 0; k < cases; ++k) {
        const std::string text = Mutated(valid, random);
        const fs::path input = folder / "report.json";
        std::ofstream(input, std::ios::binary) << text;
        // Most cases write a picture; some aim at something that is not a file, and some
        // write under a limit smaller than any picture.
        const std::size_t aim = Pick(random, 10);
        const bool atOdd = aim == 0 && !odd.empty();
        const rlim_t sizeLimit = aim == 1 ? 4096 : 0;
        const fs::path picture = atOdd ? odd[Pick(random, odd.size())].path
                                       : folder / (Pick(random, 2) == 0 ? "picture.png" : "picture.svg");
        fs::remove(folder / "picture.png");
        fs::remove(folder / "picture.svg");
        const Outcome outcome = Run(tool, input, picture, folder / "err", sizeLimit);
        const bool sanitizer = outcome.err.find("Sanitizer") != std::string::npos ||
                               outcome.err.find("runtime error:") != std::string::npos;
        const bool promised = outcome.exited && (outcome.code == 0 || outcome.code == 2 ||
                                                 (outcome.code == 1 && sizeLimit > 0));
        const bool named = outcome.code == 0 || outcome.err.find("zelvar-heatmap: ") != std::string::npos;
        std::string fault;
        if (!promised || sanitizer || !named) {
            fault = "not as promised";
        } else if (atOdd) {
            // Refused before anything is read, and left as it was.
            if (outcome.code != 2 || outcome.err.find("not a regular file") == std::string::npos) {
                fault = "a target that is not a regular file was not refused";
            }
            for (const zelvar::testing::OddTarget& target : odd) {
                if (fs::status(target.path).type() != target.type) {
                    fault = "replaced " + target.path.string();
                }
            }
            if (zelvar::testing::FilesIn(folder / "odd") != oddFiles) {
                fault = "left a file beside the targets";
            }
        } else {
            // A picture is left only when it was written whole, and nothing else beside it.
            const bool drawn = fs::exists(picture);
            if (drawn != (outcome.code == 0)) {
                fault = drawn ? "a picture left after a failure" : "no picture after success";
            } else if (outcome.code == 1 && outcome.err.find("File too large") == std::string::npos) {
                fault = "a failed write that does not say the file is too large";
            } else if (zelvar::testing::FilesIn(folder).size() != (drawn ? 5u : 4u)) {  // err, kept, odd, report
                fault = "a temporary file left behind";
            } else if (drawn && picture.extension() == ".svg") {
                fault = SvgFault(picture);
            }
        }
        pictures += outcome.code == 0 ? 1 : 0;
        writeFailures += outcome.code == 1 ? 1 : 0;
        if (!fault.empty()) {
            ++failures;
            const fs::path kept = folder / "kept" / ("failed-" + std::to_string(k) + ".json");
            fs::copy_file(input, kept, fs::copy_options::overwrite_existing);
            std::cerr << "case " << k << ": " << fault << ", "
                      << (outcome.exited ? "exit " + std::to_string(outcome.code)
                                         : "signal " + std::to_string(outcome.signal))
                      << ", writing " << picture << (sizeLimit > 0 ? " under a size limit" : "")
                      << ", input kept as " << kept << "\n"
                      << outcome.err.substr(0, 2000) << "\n";
        }
    }
    std::cout << cases << " cases, " << pictures << " drawn, " << writeFailures << " writes failed as they should, "
              << cases - pictures - writeFailures - failures << " refused, " << failures << " failed\n";
    if (failures == 0) {
        fs::remove_all(folder);
    }
    return failures == 0 ? 0 : 1;
}
