#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

// The log cannot be opened (no such folder, its name taken by a folder): nothing breaks and
// the reason is kept.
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

}

// What stands at the log's name and is not a regular file of its own is refused, left as it
// was, and never waited on.
TEST_F(LogFile, OnlyARegularFileIsOpenedNeverThroughALink)
{
    const std::string target = path + ".target";
    std::ofstream(target, std::ios::binary) << "someone else's file\n";
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a symbolic link to a file", [&] { std::filesystem::create_symlink(target, path); }},
        {"a dangling symbolic link", [&] { std::filesystem::create_symlink(path + ".nowhere", path); }},
        {"a pipe nobody reads", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a folder", [&] { std::filesystem::create_directory(path); }},
        {"a second name of a file", [&] { std::filesystem::create_hard_link(target, path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        for (const bool append : {false, true}) {
            claBasicLogFile log;
            log.AppendToLogFile = append;
            log.OpenLogFile(path);  // a pipe would hold this up for ever
            EXPECT_FALSE(log.IsOpen());
            EXPECT_TRUE(log.RefusedNotRegular());
            EXPECT_FALSE(log.LastError().empty());
            log.WriteLine("nothing");
        }
        std::filesystem::remove(path);
        std::ifstream in(target, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "someone else's file\n");
        EXPECT_FALSE(std::filesystem::exists(path + ".nowhere"));
    }
    claBasicLogFile device;
    device.OpenLogFile("/dev/full");
    EXPECT_FALSE(device.IsOpen());
    EXPECT_TRUE(device.RefusedNotRegular());
    std::filesystem::remove(target);
}

// A file system that fills up: the log in `folder` meets no room after a few lines
// (fill(room) leaves about `room` bytes free). Every
// line is on the disk whole or not at all, once there is room again the next line follows
// the last whole one, a failure is reported once, and a log that finds no room at its
// opening leaves the earlier one as it was (and makes no empty file).
void CheckFullDisk(const std::string& folder, const std::function<void(std::size_t room)>& fill,
                   const std::function<void()>& makeRoom)
{
    const std::string logPath = folder + "/ZELV-LOG.TXT";
    const std::string line = "Player 1 Rolled DOUBLES three times in a row and is going to jail.";
    const auto read = [&] {
        std::ifstream in(logPath, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    claBasicLogFile log;
    std::vector<std::string> reports;
    log.OnWriteError = [&](const std::string& reason) { reports.push_back(reason); };
    log.AppendToLogFile = false;
    log.UseCRLF = true;
    log.OpenLogFile(logPath);
    ASSERT_TRUE(log.IsOpen()) << log.LastError();
    fill(8192);
    for (int i = 0; i < 400; ++i) {
        log.WriteLine(line);
    }
    const std::string whole = line + "\r\n";
    const std::string full = read();
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full.size() % whole.size(), 0U) << "a cut line";
    EXPECT_LT(full.size(), 400 * whole.size()) << "the disk never filled";
    EXPECT_EQ(reports.size(), 1U);
    makeRoom();
    log.WriteLine("Ending Log at: later");
    log.CloseLogFile();
    const std::string after = read();
    EXPECT_EQ(after, full + "Ending Log at: later\r\n");

    // The next run finds no room: this log stays, and a new log in the same place is
    // refused instead of leaving an empty file.
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "replacing a log" : "a new log");
        if (!exists) {
            makeRoom();
            std::filesystem::remove(logPath);
        }
        fill(0);
        claBasicLogFile next;
        next.AppendToLogFile = false;
        next.OpenLogFile(logPath);
        EXPECT_FALSE(next.IsOpen());
        EXPECT_FALSE(next.RefusedNotRegular());
        if (exists) {
            EXPECT_EQ(read(), after);
        } else {
            EXPECT_FALSE(std::filesystem::exists(logPath));
        }
    }
    makeRoom();
}

// The largest file the process may write, as the system limit that stands for a disk that
// fills; the signal it sends is ignored as a careful program's would be.
class FileSizeLimit {
public:
    FileSizeLimit() : old_(std::signal(SIGXFSZ, SIG_IGN)) { ::getrlimit(RLIMIT_FSIZE, &saved_); }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_);
    }
    void Set(rlim_t bytes)
    {
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    void Lift() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    void (*old_)(int);
    rlimit saved_{};
};

TEST_F(LogFile, AFileThatCanGrowNoMoreKeepsWholeLines)
{
    const std::string folder = path + ".d";
    std::filesystem::create_directories(folder);
    FileSizeLimit limit;
    CheckFullDisk(
        folder,
        [&](std::size_t room) {
            const auto size = std::filesystem::exists(folder + "/ZELV-LOG.TXT")
                                  ? std::filesystem::file_size(folder + "/ZELV-LOG.TXT")
                                  : 0;
            limit.Set(size + room);
        },
        [&] { limit.Lift(); });
    std::filesystem::remove_all(folder);
}

// The same on a small file system of its own, mounted in a mount namespace of this test
// process (so it goes with the process). Needs the right to mount.
TEST_F(LogFile, AFullDiskKeepsWholeLines)
{
    const std::string folder = path + ".mnt";
    std::filesystem::create_directories(folder);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") != 0) {
        std::filesystem::remove(folder);
        GTEST_SKIP() << "this machine does not let the test mount a small file system";
    }
    const std::string filler = folder + "/filler";
    CheckFullDisk(
        folder,
        [&](std::size_t room) {
            {
                std::ofstream out(filler, std::ios::binary | std::ios::app);
                const std::string block(1024, 'x');
                for (int i = 0; i < 64 && out.write(block.data(), block.size()).flush(); ++i) {
                }
            }
            const auto size = std::filesystem::file_size(filler);
            std::filesystem::resize_file(filler, size > room ? size - room : 0);
        },
        [&] { std::filesystem::remove(filler); });
    ::umount(folder.c_str());
    std::filesystem::remove_all(folder);
}
}  // namespace
}  // namespace zelvar
