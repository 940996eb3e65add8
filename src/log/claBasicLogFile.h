// A plain-text log. Every line goes to the disk as it is written, so a crash never
// loses the lines before it.
#pragma once

#include <cstdio>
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

    // A file that cannot be opened leaves the log closed; LastError says why.
    void OpenLogFile(const std::string& logFilePath);
    // Writes the line specified by LineToWrite to the logfile.
    void WriteLine(std::string_view lineToWrite);
    void CloseLogFile();

    bool IsOpen() const { return file_ != nullptr; }
    // Why the last opening or writing failed (the system's words); empty while all is well.
    const std::string& LastError() const { return error_; }
    // Called once, with the reason, the first time a line cannot be written (a full disk).
    // Later lines are still tried, so the log goes on once there is room again.
    std::function<void(const std::string& reason)> OnWriteError;

    // UTF-8 text to the single-byte (Latin-1) form the file holds; characters it cannot
    // hold become '?'.
    static std::string ToSingleByte(std::string_view utf8);

private:
    void WriteFailed();

    std::FILE* file_ = nullptr;
    std::string terminator_ = "\r";
    std::string error_;
    bool writeErrorReported_ = false;
};

}  // namespace zelvar
