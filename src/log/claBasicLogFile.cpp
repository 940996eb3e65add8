#include "log/claBasicLogFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zelvar {

namespace {

// Every line goes to the system at once: a kill or a crash afterwards loses nothing.
bool WriteAndFlush(std::FILE* file, std::string_view bytes)
{
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fflush(file) == 0 && written;
}

}  // namespace

void claBasicLogFile::OpenLogFile(const std::string& logFilePath)
{
    CloseLogFile();
    error_.clear();
    writeErrorReported_ = false;
    terminator_ = UseCRLF ? "\r\n" : "\r";
    // "wb" truncates an existing file, which is what replacing it means; the
    // binary mode keeps the terminator bytes exactly as chosen.
    errno = 0;
    file_ = std::fopen(logFilePath.c_str(), AppendToLogFile ? "ab" : "wb");
    if (file_ == nullptr) {
        error_ = std::strerror(errno != 0 ? errno : EINVAL);
        return;
    }
    if (AppendToLogFile && !WriteAndFlush(file_, terminator_)) {
        WriteFailed();
    }
}

void claBasicLogFile::WriteLine(std::string_view lineToWrite)
{
    if (file_ == nullptr) {
        return;
    }
    std::string bytes = ToSingleByte(lineToWrite);
    bytes += terminator_;
    errno = 0;
    if (!WriteAndFlush(file_, bytes)) {
        WriteFailed();
    }
}

void claBasicLogFile::WriteFailed()
{
    error_ = std::strerror(errno != 0 ? errno : EIO);
    // The stream would refuse every later line; they are worth trying.
    std::clearerr(file_);
    if (!writeErrorReported_) {
        writeErrorReported_ = true;
        if (OnWriteError) {
            OnWriteError(error_);
        }
    }
}

void claBasicLogFile::CloseLogFile()
{
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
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
