// Where the report goes: stdout or a file named with --output, whole or not at all, and
// never over anything but a regular file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "OddTargets.h"
#include "RunProgram.h"

namespace zelvar::testing {
namespace {

namespace fs = std::filesystem;

// The report without the two lines that give the time taken.
std::string Untimed(const std::string& report)
{
    std::istringstream lines(report);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"seconds\"") == std::string::npos && line.find("\"turns_per_second\"") == std::string::npos) {
            kept += line + "\n";
        }
    }
    return kept;
}

TEST(SimOutput, TheReportGoesToTheFileNamedAndReplacesIt)
{
    const fs::path folder = TestFolder();
    const fs::path file = folder / "report.json";
    std::ofstream(file) << "an older report";
    const std::vector<std::string> arguments{"--turns", "3000", "--games", "2", "--quiet"};
    std::vector<std::string> toFile = arguments;
    toFile.insert(toFile.end(), {"-o", file.string()});
    const ProgramRun written = RunProgram(kSimProgram, toFile);
    ASSERT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(Untimed(ReadFile(file)), Untimed(RunProgram(kSimProgram, arguments).out));
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"report.json", "run"}));
}

TEST(SimOutput, AnOddTargetIsRefusedBeforeTheRunAndLeftAlone)
{
    const fs::path folder = TestFolder();
    for (const OddTarget& target : MakeOddTargets(folder, ".json")) {
        SCOPED_TRACE(target.path.filename().string());
        // A run that would take hours: the refusal comes first.
        const ProgramRun run =
            RunProgram(kSimProgram, {"--turns", "1000000000000", "--quiet", "--output", target.path.string()});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "zelvar-sim: cannot write to \"" + target.path.string() + "\": it is " + target.what +
                               ", not a regular file\n");
        EXPECT_EQ(fs::status(target.path).type(), target.type);
    }
}

// Exits with a file size limit of 8 blocks, its signal left as the shell leaves it.
int UnderSizeLimit(const std::string& command, const fs::path& err)
{
    const int status =
        std::system(("sh -c " + Quoted("ulimit -f 8; " + command + " 2>" + Quoted(err.string()))).c_str());
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    return WEXITSTATUS(status);
}

TEST(SimOutput, AFailedWriteSaysWhyAndLeavesNoCutReport)
{
    const fs::path folder = TestFolder();
    const std::string sim = Quoted(std::string(kSimProgram)) + " --turns 2000 --games 40 --skip 120 --quiet";
    const fs::path err = folder / "err";

    const fs::path named = folder / "named.json";
    EXPECT_EQ(UnderSizeLimit(sim + " -o " + Quoted(named.string()), err), 1);
    EXPECT_EQ(ReadFile(err), "zelvar-sim: cannot write the report to \"" + named.string() + "\": File too large\n");
    EXPECT_FALSE(fs::exists(named));

    // Redirected, the file is the shell's: what it held before stays, and nothing more.
    const fs::path redirected = folder / "redirected.json";
    EXPECT_EQ(UnderSizeLimit(sim + " > " + Quoted(redirected.string()), err), 1);
    EXPECT_EQ(ReadFile(err), "zelvar-sim: cannot write the report: File too large\n");
    EXPECT_EQ(ReadFile(redirected), "");
    const fs::path appended = folder / "appended.txt";
    std::ofstream(appended) << "kept\n";
    EXPECT_EQ(UnderSizeLimit(sim + " >> " + Quoted(appended.string()), err), 1);
    EXPECT_EQ(ReadFile(appended), "kept\n");
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"appended.txt", "err", "redirected.json"}));

    // A full disk, and the help, which is no report.
    const struct {
        std::string arguments;
        std::string message;
    } full[] = {{"--exact", "cannot write the report: No space left on device"},
                {"--turns=100 --quiet", "cannot write the report: No space left on device"},
                {"--help", "cannot write the help: No space left on device"},
                {"--version", "cannot write the version: No space left on device"}};
    for (const auto& f : full) {
        const int status = std::system((Quoted(std::string(kSimProgram)) + " " + f.arguments + " > /dev/full 2>" +
                                        Quoted(err.string()))
                                           .c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << f.arguments;
        EXPECT_NE(ReadFile(err).find(f.message), std::string::npos) << ReadFile(err);
    }
}

}  // namespace
}  // namespace zelvar::testing
