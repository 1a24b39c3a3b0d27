// How soon the saver's full-screen window is shown: the whole qjpeg process
// started with /s on an X server of its own (Xvfb, 1920 x 1080, no window
// manager), from the start of the process to the server's notice that a
// window of it was mapped. Before it maps its window the saver reads the
// desktop's picture, which its screen shows at first.
//
// BM_WindowShown: shown_ms is the median time to the map.
// BM_ClientMapsWindow (the anchor): the same for a bare X client (xmessage)
// that maps a window at once; its process start and connection to the
// server are in both figures.
//
// QJPEG names the saver to time (default: the one beside this program).
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_process.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kMapTimeout = std::chrono::seconds(5);

void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// An X server of the benchmark's own, and a connection that hears of every
// window mapped on its root.
struct Server {
    std::string name;
    pid_t pid = -1;
    Display* display = nullptr;

    Server() {
        name = ":" + std::to_string(500 + getpid() % 400);
        pid = bench_process::SpawnQuietly({"Xvfb", name, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
        for (int i = 0; i < 100 && !display; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            display = XOpenDisplay(name.c_str());
        }
        if (!display) return;
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
        setenv("DISPLAY", name.c_str(), 1);
    }
    ~Server() {
        if (display) XCloseDisplay(display);
        Stop(pid);
    }

    // Milliseconds from `start` to the next map on the root; -1 when none
    // comes in time.
    double NextMap(Clock::time_point start) {
        while (Clock::now() - start < kMapTimeout) {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == MapNotify)
                    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 100);
        }
        return -1;
    }

    // Forgets what the last client's windows sent.
    void Drain() {
        XSync(display, False);
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
    }
};

Server& TheServer() {
    static Server server;
    return server;
}

std::string WindowsFolder() {
    static std::string folder = [] {
        char path[] = "/tmp/saver_window_shown_XXXXXX";
        std::string made = mkdtemp(path);
        std::ofstream(made + "/control.ini") << "[ScreenSaver.Quillomere]\r\nCurrent Image=Garden.jpg\r\n"
                                                "Current Directory=/usr/share/backgrounds/mate/nature\r\n";
        return made;
    }();
    return folder;
}

void TimeMaps(benchmark::State& state, const std::vector<std::string>& args) {
    Server& server = TheServer();
    if (!server.display) {
        state.SkipWithError("no X server");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        server.Drain();
        Clock::time_point start = Clock::now();
        pid_t pid = bench_process::SpawnQuietly(args);
        double ms = pid > 0 ? server.NextMap(start) : -1;
        Stop(pid);
        if (ms < 0) {
            state.SkipWithError("no window was mapped");
            return;
        }
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    std::sort(times.begin(), times.end());
    state.counters["shown_ms"] = times[times.size() / 2];
}

void BM_WindowShown(benchmark::State& state) {
    const char* chosen = getenv("QJPEG");
    TimeMaps(state, {chosen ? chosen : bench_process::BesideThisProgram("qjpeg"), "--display=sdl",
                     "--windir=" + WindowsFolder(), "/s"});
}

void BM_ClientMapsWindow(benchmark::State& state) { TimeMaps(state, {"xmessage", "anchor"}); }

}  // namespace

BENCHMARK(BM_ClientMapsWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowShown)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
