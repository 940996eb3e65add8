/*
 * Starts one thread per worker index, then blocks the calling thread until a shared count of
 * running workers reaches zero, waking about every interval to call tick with the lock released.
 * Each worker stores its exception in its own slot, and those are examined only after every thread
 * has been joined.
 */
#include "Workers.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zelvar::sim {

void RunWorkers(int threads, const std::function<void(std::size_t worker)>& work, const std::function<void()>& tick,
                std::chrono::milliseconds interval)
{
    // One slot per worker, so workers write their own slot without a lock.
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(threads));
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    int running = threads;
    auto run = [&](std::size_t worker) {
        try {
            work(worker);
        } catch (...) {
            errors[worker] = std::current_exception();
        }
        const std::lock_guard lock(doneMutex);
        --running;
        doneSignal.notify_all();
    };
    {
        // Leaving this block destroys the jthreads, which joins them, so errors is read only after
        // every worker has ended.
        std::vector<std::jthread> pool;
        pool.reserve(static_cast<std::size_t>(threads));
        for (int w = 0; w < threads; ++w) {
            pool.emplace_back(run, static_cast<std::size_t>(w));
        }
        std::unique_lock lock(doneMutex);
        // wait_for with a predicate rechecks running under the lock, so spurious wakeups do not
        // end the wait; tick runs unlocked so finishing workers are not held up by it.
        while (!doneSignal.wait_for(lock, interval, [&] { return running == 0; })) {
            if (tick) {
                lock.unlock();
                tick();
                lock.lock();
            }
        }
    }
    // The first stored error by worker index is rethrown; any others are dropped.
    for (const std::exception_ptr& error : errors) {
        if (error) {
            std::rethrow_exception(error);
        }
    }
}

}  // namespace zelvar::sim
