// A plain-text log. Every line goes to the disk as it is written, so a crash never
// loses the lines before it; a line is on the disk whole or not at all.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zelvar {

class claBasicLogFile {
public:
    claBasicLogFile() = default;
    ~claBasicLogFile() { CloseLogFile(); }
    claBasicLogFile(const claBasicLogFile&) = delete;
    claBasicLogFile& operator=(const claBasicLogFile&) = delete;

    // Read only when the file is opened.
    bool AppendToLogFile = true;  // false replaces an existing file
    bool UseCRLF = false;         // false ends lines with a carriage return alone

    // A file that cannot be opened leaves the log closed and an earlier file as it was;
    // LastError says why. Only a regular file is taken, never through a symbolic link,
    // and only once a block of it could be written: a full disk keeps the previous log.
    void OpenLogFile(const std::string& logFilePath);
    // Writes the line specified by LineToWrite to the logfile.
    void WriteLine(std::string_view lineToWrite);
    void CloseLogFile();

    bool IsOpen() const { return fd_ >= 0; }
    // Why the last opening or writing failed (the system's words); empty while all is well.
    const std::string& LastError() const { return error_; }
    // Whether the last opening was refused because the name is taken by something other
    // than a regular file (a symbolic link, a folder, a pipe, a device).
    bool RefusedNotRegular() const { return notRegular_; }
    // Called once, with the reason, the first time a line cannot be written (a full disk).
    // Later lines are still tried, so the log goes on once there is room again.
    std::function<void(const std::string& reason)> OnWriteError;

    // UTF-8 text to the single-byte (Latin-1) form the file holds; characters it cannot
    // hold become '?'.
    static std::string ToSingleByte(std::string_view utf8);

private:
    bool WriteWhole(std::string_view bytes);
    void WriteFailed(int error);
    void Refuse(int error, bool notRegular);

    int fd_ = -1;
    std::string terminator_ = "\r";
    std::string error_;
    bool notRegular_ = false;
    bool writeErrorReported_ = false;
};

}  // namespace zelvar
