// A pool of threads for the games of a run, watched from the calling thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace zelvar::sim {

// Runs work(0) ... work(threads - 1), each on a thread of its own, and calls `tick` (when
// set) on the calling thread about every `interval` until all have returned. An exception
// thrown by a worker is thrown again here, once every worker has ended.
void RunWorkers(int threads, const std::function<void(std::size_t worker)>& work, const std::function<void()>& tick,
                std::chrono::milliseconds interval);

}  // namespace zelvar::sim
