#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "log/claBasicLogFile.h"

namespace zelvar {
namespace {

class LogFile : public ::testing::Test {
protected:
    // A file of this test's own: ctest runs the tests of this suite side by side.
    std::string path = ::testing::TempDir() + "zelvar-log-test-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                       std::to_string(::getpid()) + ".txt";
    void TearDown() override { std::remove(path.c_str()); }
    std::string Read() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    void Write(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
};

TEST_F(LogFile, ClosedLogWritesNothingAndClosingTwiceIsHarmless)
{
    claBasicLogFile log;
    log.WriteLine("lost");
    log.CloseLogFile();
    log.CloseLogFile();
    EXPECT_FALSE(log.IsOpen());
    EXPECT_FALSE(std::ifstream(path).good());
}

TEST_F(LogFile, ReplaceAndAppendModes)
{
    struct Case {
        bool exists, append, crlf;
        std::string expected;
    };
    const Case cases[] = {
        {true, false, true, "one\r\n\r\n"},      // old content replaced
        {false, true, true, "\r\none\r\n\r\n"},  // a new file starts with one terminator
        {true, true, false, "old\r\rone\r\r"},   // carriage return alone
    };
    for (const Case& c : cases) {
        std::remove(path.c_str());
        if (c.exists)
            Write("old\r");
        claBasicLogFile log;
        log.AppendToLogFile = c.append;
        log.UseCRLF = c.crlf;
        log.OpenLogFile(path);
        log.WriteLine("one");
        log.UseCRLF = !c.crlf;  // read only when opening
        log.WriteLine("");
        EXPECT_EQ(Read(), c.expected);  // on disk before closing
        log.CloseLogFile();
    }
}

TEST_F(LogFile, TextIsSingleByteAndAnUnwritablePathIsSilent)
{
    claBasicLogFile log;
    log.AppendToLogFile = false;
    log.OpenLogFile(path);
    log.WriteLine("Jos\xC3\xA9 \xE2\x82\xAC");  // é fits one byte, the euro sign does not
    log.CloseLogFile();
    EXPECT_EQ(Read(), "Jos\xE9 ?\r");

    claBasicLogFile nowhere;
    nowhere.OpenLogFile("/nonexistent-folder/ZELV-LOG.TXT");
    nowhere.WriteLine("x");
    EXPECT_FALSE(nowhere.IsOpen());
}

// The log cannot be opened (no such folder, its name taken by a folder) or the disk is full
// while it is written: nothing breaks, the reason is kept, and a full disk is reported once.
TEST_F(LogFile, FailuresAreReportedOnceAndBreakNothing)
{
    const std::string folder = path + ".folder";  // this test's own, like its file
    std::filesystem::create_directories(folder);
    const struct {
        const char* what;
        std::string path;
    } unopenable[] = {
        {"no such folder", "/nonexistent-folder/ZELV-LOG.TXT"},
        {"the name is a folder", folder},
    };
    for (const auto& c : unopenable) {
        SCOPED_TRACE(c.what);
        claBasicLogFile log;
        log.OpenLogFile(c.path);
        EXPECT_FALSE(log.IsOpen());
        EXPECT_FALSE(log.LastError().empty());
        log.WriteLine("nothing");
        log.CloseLogFile();
    }
    std::filesystem::remove(folder);

    claBasicLogFile full;
    std::vector<std::string> reports;
    full.OnWriteError = [&](const std::string& reason) { reports.push_back(reason); };
    full.AppendToLogFile = false;
    full.OpenLogFile("/dev/full");
    ASSERT_TRUE(full.IsOpen());
    for (int i = 0; i < 5; ++i) {
        full.WriteLine("a line that finds no room");
    }
    full.CloseLogFile();
    EXPECT_EQ(reports, std::vector<std::string>{std::strerror(ENOSPC)});
}

}  // namespace
}  // namespace zelvar
