#include "log/claBasicLogFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvar {

namespace {

// What the file must be able to take before an earlier log is given up for it: a block
// of the file system, so that a disk with no room left keeps the earlier log.
constexpr std::size_t kProbeBytes = 4096;

std::string NotRegularReason(mode_t mode)
{
    if (S_ISLNK(mode)) {
        return "it is a symbolic link";
    }
    if (S_ISDIR(mode)) {
        return "it is a folder";
    }
    if (S_ISFIFO(mode)) {
        return "it is a pipe";
    }
    return "it is not a regular file";
}

}  // namespace

void claBasicLogFile::Refuse(int error, bool notRegular)
{
    error_ = std::strerror(error);
    notRegular_ = notRegular;
}

void claBasicLogFile::OpenLogFile(const std::string& logFilePath)
{
    CloseLogFile();
    error_.clear();
    notRegular_ = false;
    writeErrorReported_ = false;
    terminator_ = UseCRLF ? "\r\n" : "\r";

    const char* path = logFilePath.c_str();
    struct stat info {};
    if (::lstat(path, &info) == 0 && !S_ISREG(info.st_mode)) {
        Refuse(EINVAL, true);
        error_ = NotRegularReason(info.st_mode);
        return;
    }
    // No link is followed, and a pipe or a device cannot hold up the opening: whatever
    // stands at the name is looked at before anything is written to it.
    constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path, kFlags | O_CREAT | O_EXCL, 0666);
    const bool created = fd >= 0;
    if (fd < 0 && errno == EEXIST) {
        fd = ::open(path, kFlags);
    }
    if (fd < 0) {
        const int error = errno;
        Refuse(error, error == ELOOP);
        if (error == ELOOP) {
            error_ = NotRegularReason(S_IFLNK);
        }
        return;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink > 1) {
        Refuse(EINVAL, true);
        error_ = info.st_nlink > 1 && S_ISREG(info.st_mode) ? "the file has other names (hard links)"
                                                            : NotRegularReason(info.st_mode);
        ::close(fd);
        return;
    }
    // Room is tried where the new lines would go; only then is the earlier log replaced.
    static const char block[kProbeBytes] = {};
    ssize_t probed = -1;
    do {
        probed = ::pwrite(fd, block, sizeof block, info.st_size);
    } while (probed < 0 && errno == EINTR);
    const int probeError = probed < 0 ? errno : ENOSPC;
    if (probed != static_cast<ssize_t>(sizeof block)) {
        [[maybe_unused]] const int restored = ::ftruncate(fd, info.st_size);
        if (created) {
            ::unlink(path);
        }
        ::close(fd);
        Refuse(probeError, false);
        return;
    }
    if (::ftruncate(fd, AppendToLogFile ? info.st_size : 0) != 0) {
        const int error = errno;
        ::close(fd);
        Refuse(error, false);
        return;
    }
    // Every line goes to the end, and a pipe's waiting rules no longer matter.
    ::fcntl(fd, F_SETFL, O_APPEND);
    fd_ = fd;
    if (AppendToLogFile && !WriteWhole(terminator_)) {
        WriteFailed(errno);
    }
}

bool claBasicLogFile::WriteWhole(std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        const int error = n < 0 ? errno : ENOSPC;
        // The part that went is taken back: the next line must not be glued to a fragment.
        if (done > 0) {
            const off_t end = ::lseek(fd_, 0, SEEK_END);
            if (end >= static_cast<off_t>(done)) {
                [[maybe_unused]] const int cut = ::ftruncate(fd_, end - static_cast<off_t>(done));
            }
        }
        errno = error;
        return false;
    }
    return true;
}

void claBasicLogFile::WriteLine(std::string_view lineToWrite)
{
    if (fd_ < 0) {
        return;
    }
    // One write for the whole line: it reaches the disk whole or is taken back.
    std::string bytes = ToSingleByte(lineToWrite);
    bytes += terminator_;
    if (!WriteWhole(bytes)) {
        WriteFailed(errno);
    }
}

void claBasicLogFile::WriteFailed(int error)
{
    error_ = std::strerror(error != 0 ? error : EIO);
    if (!writeErrorReported_) {
        writeErrorReported_ = true;
        if (OnWriteError) {
            OnWriteError(error_);
        }
    }
}

void claBasicLogFile::CloseLogFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::string claBasicLogFile::ToSingleByte(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        unsigned code = 0;
        std::size_t len = 1;
        if (c < 0x80) {
            code = c;
        } else if ((c & 0xE0) == 0xC0) {
            code = c & 0x1Fu;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            code = c & 0x0Fu;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            code = c & 0x07u;
            len = 4;
        } else {
            out += '?';
            ++i;
            continue;
        }
        bool valid = i + len <= utf8.size();
        for (std::size_t k = 1; valid && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(utf8[i + k]);
            valid = (cc & 0xC0) == 0x80;
            code = (code << 6) | (cc & 0x3Fu);
        }
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        out += code <= 0xFF ? static_cast<char>(code) : '?';
        i += len;
    }
    return out;
}

}  // namespace zelvar
