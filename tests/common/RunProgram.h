// Runs one of the built programs as a user would, with its output caught in files.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ToolPaths.h"

namespace zelvar::testing {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A folder of the running test's own. The process number keeps two checkouts tested at the
// same time on one machine out of each other's folders.
inline std::filesystem::path TestPath()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() / "zelvar-tools-tests" /
           (std::string(test->test_suite_name()) + "." + test->name() + "." + std::to_string(::getpid()));
}

// The test's folder, emptied.
inline std::filesystem::path TestFolder()
{
    const std::filesystem::path folder = TestPath();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// `input`, when given, is the program's stdin.
inline ProgramRun RunProgram(std::string_view program, const std::vector<std::string>& arguments,
                             const std::string& input = {})
{
    const std::filesystem::path folder = TestPath() / "run";
    std::filesystem::create_directories(folder);
    std::string command = Quoted(std::string(program));
    for (const std::string& argument : arguments) {
        command += " " + Quoted(argument);
    }
    if (!input.empty()) {
        std::ofstream(folder / "in") << input;
        command += " <" + Quoted((folder / "in").string());
    } else {
        command += " </dev/null";
    }
    command += " >" + Quoted((folder / "out").string()) + " 2>" + Quoted((folder / "err").string());
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(folder / "out");
    run.err = ReadFile(folder / "err");
    return run;
}

// The options a program's help names ("--skip", "-o"), each found in its manual page as
// the page writes it ("\\-\\-skip"); answers how many there were.
inline int ExpectManualNamesEveryOption(const std::string& help, std::string_view manualPath)
{
    const std::string manual = ReadFile(std::string(manualPath));
    EXPECT_FALSE(manual.empty()) << manualPath;
    const std::regex option("(^|[ ,])(--?[a-z][a-z-]*)");
    int found = 0;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[2];
        std::string written;
        for (char c : name) {
            written += c == '-' ? std::string("\\-") : std::string(1, c);
        }
        EXPECT_NE(manual.find(written), std::string::npos) << name;
        ++found;
    }
    return found;
}

}  // namespace zelvar::testing
