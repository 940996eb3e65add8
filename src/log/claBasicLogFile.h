// A plain-text log. Every line goes to the disk as it is written, so a crash never
// loses the lines before it.
#pragma once

#include <cstdio>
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

    // A file that cannot be opened leaves the log closed; nothing is reported.
    void OpenLogFile(const std::string& logFilePath);
    // Writes the line specified by LineToWrite to the logfile.
    void WriteLine(std::string_view lineToWrite);
    void CloseLogFile();

    bool IsOpen() const { return file_ != nullptr; }

    // UTF-8 text to the single-byte (Latin-1) form the file holds; characters it cannot
    // hold become '?'.
    static std::string ToSingleByte(std::string_view utf8);

private:
    std::FILE* file_ = nullptr;
    std::string terminator_ = "\r";
};

}  // namespace zelvar
