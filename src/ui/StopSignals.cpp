#include "ui/StopSignals.h"

#include <QSocketNotifier>
#include <QWidget>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zelvar {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
// A stop still being handled this long after it came is stuck: a further signal ends the program.
constexpr std::int64_t kStuckAfterNs = 3'000'000'000;

// A signal handler may only do what is safe at any instant: count, read the clock, write a
// byte to a socket that the event loop watches, or give the signal back to its default action.
int signalSocket[2] = {-1, -1};
// The stop signals that came since a window last took one, and when the first of them came
// (0: none waits).
std::atomic<int> stopsWaiting{0};
std::atomic<std::int64_t> firstWaitingSince{0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<std::int64_t>::is_always_lock_free,
              "the signal handler needs atomics without locks");

std::int64_t MonotonicNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void OnStopSignal(int signal)
{
    const int savedErrno = errno;
    const std::int64_t now = MonotonicNs();
    std::int64_t none = 0;
    firstWaitingSince.compare_exchange_strong(none, now);
    const int waiting = ++stopsWaiting;
    if (waiting == 1) {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(signalSocket[0], &byte, 1);
    } else if (waiting >= 3 || now - firstWaitingSince.load() >= kStuckAfterNs) {
        // The first one has not got the program to its end: whatever holds it up, this ends it.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal, &fallback, nullptr);
        std::raise(signal);
    }
    errno = savedErrno;
}

void ForgetWaitingStops()
{
    stopsWaiting = 0;
    firstWaitingSince = 0;
}

}  // namespace

void HoldStopSignals()
{
    if (signalSocket[0] >= 0) {
        return;
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSocket) != 0) {
        return;
    }
    ForgetWaitingStops();
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kStopSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    action.sa_flags = SA_RESTART;
    for (const int signal : kStopSignals) {
        struct sigaction inherited {};
        if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
            continue;  // nohup, or a script's background job: whoever started us asked for that
        }
        sigaction(signal, &action, nullptr);
    }
}

int HeldStopSignalDescriptor()
{
    return signalSocket[1];
}

void CloseOnStopSignals(QWidget& window)
{
    HoldStopSignals();
    if (signalSocket[0] < 0) {
        return;
    }
    // A signal held since the start has left its byte: the notifier sees it at once.
    // Without one, an earlier window that went has left its stop counted; this window starts
    // afresh.
    pollfd pending{signalSocket[1], POLLIN, 0};
    if (::poll(&pending, 1, 0) == 0) {
        ForgetWaitingStops();
    }
    auto* notifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signalSocket[1], &byte, 1);
        window.close();
        // The window is gone and the program is ending: the stop stays counted until it has.
        // A window that stays takes the next signal as a new stop.
        if (window.isVisible()) {
            ForgetWaitingStops();
        }
    });
}

}  // namespace zelvar
