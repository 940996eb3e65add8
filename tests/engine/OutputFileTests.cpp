// A file the user names is written whole or not at all, and only over a regular file.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "OddTargets.h"
#include "engine/OutputFile.h"

namespace zelvar::testing {
namespace {

namespace fs = std::filesystem;

fs::path Folder()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::temp_directory_path() / ("zelvar-out-" + std::string(test->name()).substr(0, 12) +
                                                         "." + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OutputFile, LeavesAnythingButARegularFileAlone)
{
    const fs::path folder = Folder();
    const std::vector<OddTarget> targets = MakeOddTargets(folder, ".out");
    ASSERT_GE(targets.size(), 4u);  // a folder, a pipe and a link to it, a socket at least
    const std::vector<std::string> before = FilesIn(folder);
    for (const OddTarget& target : targets) {
        SCOPED_TRACE(target.path.filename().string());
        for (const auto& fault : {CheckOutputFile(target.path), WriteOutputFile(target.path, "report")}) {
            ASSERT_TRUE(fault.has_value());
            EXPECT_TRUE(fault->refused);
            EXPECT_EQ(fault->reason, "it is " + target.what + ", not a regular file");
        }
        EXPECT_EQ(fs::status(target.path).type(), target.type);
    }
    EXPECT_EQ(FilesIn(folder), before);  // no temporary file left
    fs::remove_all(folder);
}

TEST(OutputFile, WritesANewFileOrReplacesOneThroughItsLink)
{
    const fs::path folder = Folder();
    const fs::path fresh = folder / "new.json";
    ASSERT_FALSE(CheckOutputFile(fresh).has_value());
    ASSERT_FALSE(WriteOutputFile(fresh, "one").has_value());
    EXPECT_EQ(Read(fresh), "one");

    // A link keeps pointing at its file, which gets the new bytes and keeps its permissions.
    const fs::path kept = folder / "kept.json";
    std::ofstream(kept) << "old";
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = folder / "link.json";
    fs::create_symlink(kept, link);
    ASSERT_FALSE(WriteOutputFile(link, "two").has_value());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(kept), "two");
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"kept.json", "link.json", "new.json"}));

    const auto missing = CheckOutputFile((folder / "no-such-folder" / "x.json").string());
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->refused);
    EXPECT_EQ(missing->reason, "No such file or directory");
    fs::remove_all(folder);
}

TEST(OutputFile, AFailedWriteLeavesTheOldFileAsItWas)
{
    const fs::path folder = Folder();
    const fs::path target = folder / "report.json";
    std::ofstream(target) << "the old report";
    // In a child of its own: a file size limit of 4 KB, its signal ignored as the tools do.
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto fault = WriteOutputFile(target, std::string(100'000, 'x'));
        _exit(fault && !fault->refused && fault->reason == "File too large" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(target), "the old report");
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"report.json"}));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace zelvar::testing
