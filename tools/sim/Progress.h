// A progress bar on stderr for a run that takes a while: turns done, turns a second and
// the time left. It shows only on a terminal and only once the run looks long enough to
// need it, and it wipes itself away at the end, so stderr keeps only real messages.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace zelvar::sim {

class Progress {
public:
    // `enabled` false shows nothing at all (stderr is not a terminal, or --quiet). The run
    // is counted in turns, or in what `unit` names ("games").
    Progress(std::FILE* out, std::int64_t totalTurns, bool enabled, std::string unit = "turns");
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Called now and then with the turns done so far.
    void Update(std::int64_t turnsDone);
    // Wipes the bar; the destructor does it too.
    void Finish();

    // The bar's line for a state of the run (no line ending); a pure function for the tests.
    static std::string Line(std::int64_t done, std::int64_t total, double seconds, const std::string& unit = "turns");

private:
    std::FILE* out_;
    std::int64_t total_;
    bool enabled_;
    std::string unit_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point started_;
};

// Whether stderr is a terminal.
bool StderrIsTerminal();

}  // namespace zelvar::sim
