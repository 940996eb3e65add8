// A game under the winner rules on a recording port, with its log kept in a file the test
// reads back, and helpers that set owners, buildings and cash without any payment.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "RecordingPort.h"

namespace zelvar::testing {

// The lines a log file holds, read back from a temporary file.
class LogLines {
public:
    LogLines()
    {
        char name[] = "/tmp/zelvar-test-log-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) {
            close(fd);
        }
        path_ = name;
        file.AppendToLogFile = false;
        file.OpenLogFile(path_);
    }
    ~LogLines()
    {
        file.CloseLogFile();
        std::remove(path_.c_str());
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> Lines() const
    {
        std::ifstream in(path_, std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line, '\r')) {
            lines.push_back(line);
        }
        return lines;
    }

    claBasicLogFile file;

private:
    std::string path_;
};

struct FullRulesGame : FlowFixture {
    FullRulesGame()
    {
        game.rules = Rules::Winner;
        flow.SetLogFile(&log.file);
    }

    claPlayer& player(int n) { return *game.TurnManager.GetPlayer(n); }
    // `owner` owns `location`, with `status` (a railroad's or utility's stays its own).
    void Own(int owner, int location, int status = -1)
    {
        BoardState board = game.Properties.State();
        board.owner[static_cast<std::size_t>(location)] = owner;
        if (status >= 0) {
            board.status[static_cast<std::size_t>(location)] = status;
        }
        game.Properties.Restore(board);
    }
    // Sets a player's cash through the bank, so that the money still adds up.
    void SetCash(int n, int cash) { game.Accounts.Transfer(Ledger::kBank, &player(n), cash - player(n).Money()); }

    LogLines log;
};

}  // namespace zelvar::testing
