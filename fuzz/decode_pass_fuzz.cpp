// Fuzzes the load passes: every input is a file handed to INITJPEG on a
// small headless screen. The first byte picks the settings (progressive,
// 256 colours, stretching); the rest is the file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine_state.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/host_screen.h"
#include "platform/window.h"
#include "quillom/quillom.h"

namespace {

constexpr INT16 kWidth = 320;
constexpr INT16 kHeight = 240;

// Painting goes through PAINTDIB, so pumping messages exercises the drawing as well as the load.
LRESULT FuzzWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTDIB(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// PeekMessage does not wait, so this returns to the fuzzer once the queue is empty.
void Pump() {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// The process-wide setup, in a fixed order: the options come before any window call, the class
// before its window, and DOSTARTUP gets a window whose first messages are already handled.
struct Harness {
    HWND window;
    int file = -1;
    char path[64] = {};

    Harness() {
        platform::HostOptions options;
        options.display = platform::DisplayKind::Headless;
        options.simulatedClock = true;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        options.screenDepth = 24;
        // Small caps keep every input quick; the limits scale with them.
        options.memoryCap = 64u << 20;
        platform::SetOptions(options);
        WNDCLASS wc;
        wc.lpfnWndProc = FuzzWindowProc;
        wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = "FuzzWindow";
        RegisterClass(&wc);
        window = CreateWindowEx(0, "FuzzWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, HWND(), HMENU(),
                                HINSTANCE(), nullptr);
        Pump();
        DOSTARTUP(window);
        // The input lives in an anonymous memory file; its descriptor path, such as
        // /proc/self/fd/5 for descriptor 5, lets code that opens files by name read it without
        // touching the disk.
        file = memfd_create("fuzz.jpg", 0);
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", file);
    }

    void Write(const std::uint8_t* data, std::size_t size) {
        // Emptying the file first keeps the tail of a longer earlier input from following a
        // shorter one.
        ftruncate(file, 0);
        pwrite(file, data, size, 0);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first call and kept for later inputs, so the window and the file are reused.
    static Harness harness;
    if (size == 0) return 0;
    // Bit 0 is progressive, bit 1 is 256 colours and bit 2 is stretching: 5 means progressive,
    // 24-bit and stretched.
    std::uint8_t choice = data[0];
    harness.Write(data + 1, size - 1);
    quillom::engine.picture.colourMode = (choice & 2) ? quillom::kColourMode256 : quillom::kColourMode24;
    SaverSettings settings{};
    std::strcpy(settings.imagePath, harness.path);
    settings.progressive = choice & 1;
    settings.stretchToMax = (choice >> 2) & 1;
    settings.xMax = kWidth;
    settings.yMax = kHeight;
    settings.backgroundBrush = HBRUSH(GetStockObject(BLACK_BRUSH));
    INITJPEG(harness.window, &settings);
    // Handles messages still queued after the load before the next input replaces the file.
    Pump();
    return 0;
}
