// The message queue's hot paths: a PeekMessage that finds nothing (what a
// decode pumping messages after every row pays) and a post-peek-dispatch
// round trip, on the real clock with the headless host.
#include <benchmark/benchmark.h>

#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/window.h"

namespace {

LRESULT Quiet(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return msg == WM_USER ? 0 : DefWindowProc(hwnd, msg, wParam, lParam);
}

// One shown window with a timer that is not due, its first paint done.
HWND SaverLikeWindow() {
    platform::ResetWindowManager();
    platform::HostOptions options;
    platform::SetOptions(options);
    platform::ResetClock();
    WNDCLASS wc;
    wc.lpfnWndProc = Quiet;
    wc.lpszClassName = "BenchWindow";
    RegisterClass(&wc);
    HWND hwnd = CreateWindowEx(WS_EX_TOPMOST, "BenchWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, HWND(), HMENU(),
                               HINSTANCE(), nullptr);
    SetTimer(hwnd, 200, 60000, nullptr);
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    return hwnd;
}

void BM_EmptyPeekMessage(benchmark::State& state) {
    SaverLikeWindow();
    MSG msg;
    for (auto _ : state) benchmark::DoNotOptimize(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
    platform::ResetWindowManager();
}
BENCHMARK(BM_EmptyPeekMessage);

void BM_PostPeekDispatch(benchmark::State& state) {
    HWND hwnd = SaverLikeWindow();
    MSG msg;
    for (auto _ : state) {
        PostMessage(hwnd, WM_USER, 0, 0);
        PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE);
        benchmark::DoNotOptimize(DispatchMessage(&msg));
    }
    platform::ResetWindowManager();
}
BENCHMARK(BM_PostPeekDispatch);

}  // namespace

BENCHMARK_MAIN();
