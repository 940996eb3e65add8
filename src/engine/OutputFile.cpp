#include "engine/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

namespace zelvar {

namespace {

OutputFault Refused(std::string reason)
{
    return {true, std::move(reason)};
}

OutputFault Failed(int error)
{
    return {false, std::strerror(error)};
}

// What stands under the name, when it is there and is not a regular file (links followed).
std::optional<OutputFault> NotRegular(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;  // nothing there yet, or nothing reachable: the write will tell
    }
    if (S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    const char* what = S_ISDIR(st.st_mode)                         ? "a folder"
                       : S_ISFIFO(st.st_mode)                      ? "a named pipe"
                       : S_ISSOCK(st.st_mode)                      ? "a socket"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                   : "something other";
    return Refused(std::string("it is ") + what + ", not a regular file");
}

// The name the file takes: that of the link's target for a link, so that the link stays.
std::filesystem::path FinalName(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    return error ? std::filesystem::path(path) : target;
}

// A new, empty file beside `target` that no one else has; -1 and errno when the folder
// takes none. It is made with the usual permissions (0666 less the umask).
int TemporaryBeside(const std::filesystem::path& target, std::string& name)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                          std::to_string(stamp) + "-" + std::to_string(attempt)))
                   .string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<OutputFault> CheckOutputFile(const std::string& path)
{
    if (auto refused = NotRegular(path)) {
        return refused;
    }
    std::string trial;
    const int fd = TemporaryBeside(FinalName(path), trial);
    if (fd < 0) {
        return Refused(std::strerror(errno));
    }
    ::close(fd);
    ::unlink(trial.c_str());
    return std::nullopt;
}

std::optional<OutputFault> WriteOutputFile(const std::string& path, std::string_view bytes)
{
    if (auto refused = NotRegular(path)) {
        return refused;
    }
    const std::filesystem::path target = FinalName(path);
    std::string temporary;
    const int fd = TemporaryBeside(target, temporary);
    if (fd < 0) {
        return Failed(errno);
    }
    auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        return Failed(error);
    };
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    if (::close(fd) != 0) {
        return fail(errno);
    }
    // Something else may have taken the name while the bytes were written.
    if (auto refused = NotRegular(target.string())) {
        ::unlink(temporary.c_str());
        return refused;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail(errno);
    }
    return std::nullopt;
}

}  // namespace zelvar
