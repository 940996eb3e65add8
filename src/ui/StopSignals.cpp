#include "ui/StopSignals.h"

#include <QSocketNotifier>
#include <QWidget>

#include <csignal>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zelvar {

namespace {

// A signal handler may only do what is safe at any instant: write a byte to a socket that
// the event loop watches, or give the signal back to its default action.
int signalSocket[2] = {-1, -1};
volatile std::sig_atomic_t stopPending = 0;

void OnStopSignal(int signal)
{
    if (stopPending != 0) {
        // Nothing has taken the first one: whatever holds the program up, this ends it.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopPending = 1;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalSocket[0], &byte, 1);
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
    stopPending = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

void CloseOnStopSignals(QWidget& window)
{
    HoldStopSignals();
    if (signalSocket[0] < 0) {
        return;
    }
    // A signal held since the start has left its byte: the notifier sees it at once.
    // Without one, an earlier window that went has left the next signal to end the
    // program; this window takes it instead.
    pollfd pending{signalSocket[1], POLLIN, 0};
    if (::poll(&pending, 1, 0) == 0) {
        stopPending = 0;
    }
    auto* notifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signalSocket[1], &byte, 1);
        stopPending = 0;
        window.close();
        // The window is gone for good: a later signal ends the program at once.
        if (!window.isVisible()) {
            stopPending = 1;
        }
    });
}

}  // namespace zelvar
