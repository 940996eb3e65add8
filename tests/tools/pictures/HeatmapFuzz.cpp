// Feeds zelvar-heatmap mutated reports and fails on any run that does not end as the tool
// promises: a picture (0) or a refusal that names its cause (2), never a crash, a hang or a
// sanitizer's report.
//
//   heatmap-fuzz TOOL CASES [SEED]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "ExactShares.h"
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

// One of the faults a hostile or broken file holds: a mangled byte, a value of the wrong
// type, a number out of range, deep nesting, a cut, a repeat.
std::string Mutated(const std::string& valid, Random& random)
{
    static const char* const kValues[] = {
        "5", "-1", "1e400", "-1e400", "1e-400", "null", "true", "\"x\"", "[]", "{}", "[1,2]",
        "18446744073709551616", "0.5", "NaN", "\"\\u0000\"", "\"mode\"", "[[[[[[[[[[]]]]]]]]]]", "{\"a\":"};
    std::string text = valid;
    const int edits = 1 + static_cast<int>(Pick(random, 4));
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = Pick(random, text.size());
        switch (Pick(random, 8)) {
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

Outcome Run(const std::string& tool, const std::filesystem::path& input, const std::filesystem::path& picture,
            const std::filesystem::path& errFile)
{
    const pid_t child = fork();
    if (child == 0) {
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
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zelvar-heatmap-fuzz." + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string valid = ValidReport();

    long failures = 0;
    long pictures = 0;
    for (long k = 0; k < cases; ++k) {
        const std::string text = Mutated(valid, random);
        const std::filesystem::path input = folder / "report.json";
        std::ofstream(input, std::ios::binary) << text;
        const std::filesystem::path picture = folder / "picture.png";
        std::filesystem::remove(picture);
        const Outcome outcome = Run(tool, input, picture, folder / "err");
        const bool sanitizer = outcome.err.find("Sanitizer") != std::string::npos ||
                               outcome.err.find("runtime error:") != std::string::npos;
        const bool promised = outcome.exited && (outcome.code == 0 || outcome.code == 2);
        const bool named = outcome.code != 2 || outcome.err.find("zelvar-heatmap: ") != std::string::npos;
        // A refusal leaves no picture; a picture is left whole.
        const bool leftRight = outcome.code != 2 || !std::filesystem::exists(picture);
        pictures += outcome.code == 0 ? 1 : 0;
        if (!promised || sanitizer || !named || !leftRight) {
            ++failures;
            const std::filesystem::path kept = folder / ("failed-" + std::to_string(k) + ".json");
            std::filesystem::copy_file(input, kept, std::filesystem::copy_options::overwrite_existing);
            std::cerr << "case " << k << ": "
                      << (outcome.exited ? "exit " + std::to_string(outcome.code)
                                         : "signal " + std::to_string(outcome.signal))
                      << ", input kept as " << kept << "\n"
                      << outcome.err.substr(0, 2000) << "\n";
        }
    }
    std::cout << cases << " cases, " << pictures << " drawn, " << cases - pictures - failures << " refused, "
              << failures << " failed\n";
    if (failures == 0) {
        std::filesystem::remove_all(folder);
    }
    return failures == 0 ? 0 : 1;
}
