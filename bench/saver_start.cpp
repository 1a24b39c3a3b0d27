// One start of the saver in this process, as the entry runs it, headless on
// the simulated clock: the program's services, the saver window with its
// settings, one simulated second of its run, and the close. Against a small
// settings file (the anchor), one of 1 MiB less one byte (the largest size
// that is read), and files of 10 MB and 100 MB, which are refused (each start
// says so on stderr).
//
// Each benchmark reports start_ms (the wall time of one start) and
// parses_per_start (how often the settings file was parsed).
//
// FirstPicture/WxH: a start on a screen of that size up to the end of the
// load of a 100 x 100 photograph (its first decoded row and the 99 after
// it): the program's services, the saver window with its erase and status
// text, the engine's start and the decode. first_picture_ms is its wall
// time; a process adds its own start and the loading of its libraries.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "entry.h"
#include "kernel/profile_cache.h"
#include "kernel/profile_file.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/host_screen.h"
#include "platform/resource.h"
#include "platform/window.h"
#include "screensaver_proc.h"
#include "settings.h"

namespace {

constexpr std::size_t kReadSize = platform::kProfileSizeCap - 1;
constexpr char kSettings[] =
    "[ScreenSaver]\r\nPassword=\r\n\r\n[ScreenSaver.Quillomere]\r\nPWProtected=0\r\nIsMultipleFiles=0\r\n"
    "Move Type=2\r\nChange Image=1\r\nCurrent Image=\r\nCurrent Directory=\r\nPause Time=1\r\n"
    "Change Time=12\r\nIntro=0\r\nStep=1\r\nSretchToMax=0\r\nProgressive=1\r\nXMax=0\r\nYMax=0\r\n";

// A settings file of `size` bytes: the saver's section, then comment lines.
std::string SettingsOfSize(std::size_t size) {
    std::string text = kSettings;
    while (text.size() < size) text += "; " + std::string(std::min<std::size_t>(76, size - text.size()), '-') + "\r\n";
    text.resize(size);
    return text;
}

// The file's size beyond its settings, up to `size`, is zeros that take no
// room on the disk: a refused file is never read.
std::string MakeWindowsDirectory(const std::string& settings, std::size_t size) {
    char path[] = "/tmp/saver_start_XXXXXX";
    std::string directory = mkdtemp(path);
    std::string file = directory + "/control.ini";
    std::FILE* stream = std::fopen(file.c_str(), "wb");
    std::fwrite(settings.data(), 1, settings.size(), stream);
    std::fclose(stream);
    if (truncate(file.c_str(), off_t(size)) != 0) std::perror(file.c_str());
    return directory;
}

void ResetProgramState() {
    IntroPending = IntroRunning = LoadInProgress = ImageShown = 0;
    FirstLoadPending = 1;
    LastChangeTime = 0;
    SaverWindow = HWND();
    BackgroundBrush = HBRUSH();
}

void RunFor(std::uint64_t ms) {
    std::uint64_t end = platform::ClockMs() + ms;
    MSG msg;
    while (platform::ClockMs() < end && GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void OneStart() {
    platform::ResetClock();
    platform::ResetScreen();
    platform::ResetWindowManager();
    ResetProgramState();
    // A new process has no parse of the file yet.
    platform::ForgetProfileDocument();
    StartProgramServices(platform::ProgramInstance());
    CreateSaverWindow(platform::ProgramInstance(), HINSTANCE(), 0, "/s");
    RunFor(1000);
    PostMessage(SaverWindow, WM_CLOSE, 0, 0);
    RunFor(1000);
    EndProgramServices();
}

// A 100 x 100 colour photograph of a smooth gradient.
void WriteSmallPhoto(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, file);
    c.image_width = c.image_height = 100;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_start_compress(&c, TRUE);
    JSAMPLE row[300];
    while (c.next_scanline < 100) {
        for (int x = 0; x < 100; ++x) {
            row[3 * x] = JSAMPLE(x * 2);
            row[3 * x + 1] = JSAMPLE(c.next_scanline * 2);
            row[3 * x + 2] = JSAMPLE(200 - x);
        }
        JSAMPROW rows = row;
        jpeg_write_scanlines(&c, &rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(file);
}

void FirstPicture(benchmark::State& state, INT16 width, INT16 height) {
    std::string settings = kSettings;
    std::string directory = MakeWindowsDirectory("", 0);
    WriteSmallPhoto(directory + "/small.jpg");
    settings.replace(settings.find("Current Image=\r\nCurrent Directory=\r\n"),
                     std::strlen("Current Image=\r\nCurrent Directory=\r\n"),
                     "Current Image=small.jpg\r\nCurrent Directory=" + directory + "\r\n");
    std::FILE* file = std::fopen((directory + "/control.ini").c_str(), "wb");
    std::fwrite(settings.data(), 1, settings.size(), file);
    std::fclose(file);
    platform::HostOptions options;
    options.simulatedClock = true;
    options.screenWidth = width;
    options.screenHeight = height;
    options.screenDepth = 24;
    options.windowsDir = directory;
    platform::SetOptions(options);
    double seconds = 0;
    for (auto _ : state) {
        platform::ResetClock();
        platform::ResetScreen();
        platform::ResetWindowManager();
        ResetProgramState();
        platform::ForgetProfileDocument();
        auto start = std::chrono::steady_clock::now();
        StartProgramServices(platform::ProgramInstance());
        CreateSaverWindow(platform::ProgramInstance(), HINSTANCE(), 0, "/s");
        MSG msg;
        while (!ImageShown && GetMessage(&msg, HWND(), 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        PostMessage(SaverWindow, WM_CLOSE, 0, 0);
        RunFor(1000);
        EndProgramServices();
    }
    state.counters["first_picture_ms"] = 1000 * seconds / static_cast<double>(state.iterations());
    std::filesystem::remove_all(directory);
}

void SaverStart(benchmark::State& state, std::size_t size) {
    platform::HostOptions options;
    options.simulatedClock = true;
    options.screenWidth = 640;
    options.screenHeight = 480;
    options.screenDepth = 24;
    options.windowsDir = MakeWindowsDirectory(SettingsOfSize(std::min(size, kReadSize)), size);
    platform::SetOptions(options);
    // File times are on the real clock: a file younger than one of its
    // ticks is parsed anew at every read.
    usleep(50000);
    std::uint64_t parsesBefore = platform::ProfileParseCount();
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        OneStart();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double starts = static_cast<double>(state.iterations());
    state.counters["start_ms"] = 1000 * seconds / starts;
    state.counters["parses_per_start"] = static_cast<double>(platform::ProfileParseCount() - parsesBefore) / starts;
    state.counters["settings_bytes"] = static_cast<double>(size);
    std::filesystem::remove_all(options.windowsDir);
}

}  // namespace

BENCHMARK_CAPTURE(SaverStart, SmallSettings, sizeof kSettings - 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaverStart, LargestSettings, kReadSize)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaverStart, Refused10MB, 10000000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaverStart, Refused100MB, 100000000)->Iterations(20)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(FirstPicture, 1920x1080, 1920, 1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstPicture, 640x480, 640, 480)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
