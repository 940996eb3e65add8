// Start-up and peak memory of the game against an empty Qt Widgets window of the same size,
// both started in turn, many times, on one X server.
//
// "Shown" is watched from outside, the same way for both programs, with no help from them:
// this program asks the X server for every change of the screen's pixels (the DAMAGE
// extension on the root window, as a screen sharer does) and for every window mapped on it.
// A run is shown when the pixels drawn inside the program's first top-level window (found
// by its _NET_WM_PID) cover at least nine tenths of it: the moment the player sees the
// window, not only its frame. The time runs from just before fork() to the arrival of that
// damage event. The peak memory is the child's maximum resident set (wait4's ru_maxrss),
// taken when the program is asked to end (SIGTERM) a moment after it has been shown.
//
// usage: zelvar-startup-bench [--runs N] [--settle MS] GAME EMPTY-WINDOW
// GAME is the game's program; EMPTY-WINDOW is zelvar-empty-window, which is given the size
// the game's window had. Needs DISPLAY (bench/run-all.sh starts an Xvfb of its own).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double mappedMs = 0;  // the window was mapped
    double shownMs = 0;   // its pixels were on the screen
    long peakKiB = 0;
    int width = 0;
    int height = 0;
};

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long WindowPid(Display* display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) {
        return -1;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && items == 1) {
            pid = *reinterpret_cast<const long*>(data);
        }
        XFree(data);
    }
    return pid;
}

class Watcher {
public:
    explicit Watcher(Display* display) : display_(display), root_(DefaultRootWindow(display))
    {
        int error = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error)) {
            std::fprintf(stderr, "zelvar-startup-bench: the X server has no DAMAGE extension\n");
            std::exit(1);
        }
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XDamageCreate(display_, root_, XDamageReportRawRectangles);
        XSync(display_, False);
    }

    std::optional<Sample> Launch(const std::vector<std::string>& command, int settleMs)
    {
        Drain();
        std::vector<char*> argv;
        for (const std::string& part : command) {
            argv.push_back(const_cast<char*>(part.c_str()));
        }
        argv.push_back(nullptr);

        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            return std::nullopt;
        }
        if (pid == 0) {
            execv(argv[0], argv.data());
            std::perror(argv[0]);
            _exit(127);
        }

        Sample sample;
        Window window = None;
        int x = 0;
        int y = 0;
        long covered = 0;
        bool shown = false;
        const Clock::time_point deadline = start + std::chrono::seconds(20);
        while (!shown && Clock::now() < deadline) {
            WaitForEvents(5);
            while (!shown && XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == MapNotify && window == None && !event.xmap.override_redirect &&
                    WindowPid(display_, event.xmap.window) == pid) {
                    window = event.xmap.window;
                    sample.mappedMs = MsSince(start);
                    XWindowAttributes attributes;
                    XGetWindowAttributes(display_, window, &attributes);
                    x = attributes.x;
                    y = attributes.y;
                    sample.width = attributes.width;
                    sample.height = attributes.height;
                } else if (event.type == ConfigureNotify && window != None &&
                           event.xconfigure.window == window) {
                    x = event.xconfigure.x;
                    y = event.xconfigure.y;
                    sample.width = event.xconfigure.width;
                    sample.height = event.xconfigure.height;
                } else if (event.type == damageEvent_ + XDamageNotify && window != None) {
                    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                    const int left = std::max<int>(x, damage.area.x);
                    const int top = std::max<int>(y, damage.area.y);
                    const int right = std::min<int>(x + sample.width, damage.area.x + damage.area.width);
                    const int bottom = std::min<int>(y + sample.height, damage.area.y + damage.area.height);
                    if (right > left && bottom > top) {
                        covered += static_cast<long>(right - left) * (bottom - top);
                    }
                    const long area = static_cast<long>(sample.width) * sample.height;
                    if (area > 0 && covered * 10 >= area * 9) {
                        sample.shownMs = MsSince(start);
                        shown = true;
                    }
                }
            }
        }
        // Let the program settle as a player would find it, then ask it to end.
        const Clock::time_point settled = Clock::now() + std::chrono::milliseconds(settleMs);
        while (shown && Clock::now() < settled) {
            WaitForEvents(5);
            Drain();
        }
        kill(pid, SIGTERM);
        rusage usage{};
        int status = 0;
        const Clock::time_point killAt = Clock::now() + std::chrono::seconds(5);
        while (wait4(pid, &status, WNOHANG, &usage) == 0) {
            if (Clock::now() > killAt) {
                kill(pid, SIGKILL);
            }
            Drain();
            usleep(2000);
        }
        if (!shown) {
            std::fprintf(stderr, "zelvar-startup-bench: %s showed no window within 20 s\n", argv[0]);
            return std::nullopt;
        }
        sample.peakKiB = usage.ru_maxrss;
        return sample;
    }

private:
    void WaitForEvents(int ms)
    {
        if (XPending(display_) > 0) {
            return;
        }
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        poll(&fd, 1, ms);
    }

    void Drain()
    {
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    Display* display_;
    Window root_;
    int damageEvent_ = 0;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

int Usage()
{
    std::fprintf(stderr, "usage: zelvar-startup-bench [--runs N] [--settle MS] GAME EMPTY-WINDOW\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 21;
    int settleMs = 500;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--runs" || argument == "--settle") && i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            if (value <= 0) {
                return Usage();
            }
            (argument == "--runs" ? runs : settleMs) = value;
        } else if (!argument.empty() && argument[0] == '-') {
            return Usage();
        } else {
            programs.push_back(argument);
        }
    }
    if (programs.size() != 2) {
        return Usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "zelvar-startup-bench: cannot open the display (is DISPLAY set?)\n");
        return 1;
    }
    Watcher watcher(display);

    // A first run of each, not counted, fills the page cache and gives the window's size.
    const auto first = watcher.Launch({programs[0]}, settleMs);
    if (!first) {
        return 1;
    }
    const std::vector<std::string> empty{programs[1], std::to_string(first->width),
                                         std::to_string(first->height)};
    if (!watcher.Launch(empty, settleMs)) {
        return 1;
    }

    std::vector<double> gameShown, emptyShown, gameMapped, emptyMapped, gamePeak, emptyPeak;
    for (int run = 0; run < runs; ++run) {
        // In turn, so that whatever else the machine does weighs on both alike.
        const auto game = watcher.Launch({programs[0]}, settleMs);
        const auto bare = watcher.Launch(empty, settleMs);
        if (!game || !bare) {
            return 1;
        }
        if (bare->width != first->width || bare->height != first->height) {
            std::fprintf(stderr, "zelvar-startup-bench: the empty window is %dx%d, the game's %dx%d\n",
                         bare->width, bare->height, first->width, first->height);
            return 1;
        }
        gameShown.push_back(game->shownMs);
        emptyShown.push_back(bare->shownMs);
        gameMapped.push_back(game->mappedMs);
        emptyMapped.push_back(bare->mappedMs);
        gamePeak.push_back(static_cast<double>(game->peakKiB) / 1024.0);
        emptyPeak.push_back(static_cast<double>(bare->peakKiB) / 1024.0);
    }

    const double shown = Median(gameShown);
    const double shownRef = Median(emptyShown);
    const double peak = Median(gamePeak);
    const double peakRef = Median(emptyPeak);
    std::fprintf(stderr, "window %dx%d, %d runs each; mapped after %.1f ms (empty %.1f ms)\n", first->width,
                 first->height, runs, Median(gameMapped), Median(emptyMapped));
    std::printf("| Start-up to the main window shown | %.1f ms | %.1f ms (empty window) | %.2f | 1.2 |\n",
                shown, shownRef, shown / shownRef);
    std::printf("| Peak memory | %.1f MiB | %.1f MiB (empty window) | %.2f | 1.3 |\n", peak, peakRef,
                peak / peakRef);
    XCloseDisplay(display);
    return 0;
}
