// A small program of the platform for the end-to-end tests of the hosts. It
// covers the screen with one window, draws a fixed picture in it (a ramp
// through a realized palette over colour bars) and writes each input message
// it receives as a line of its log. Escape ends it with exit code 0; H and S
// hide and show the cursor (ShowCursor); P puts it at (10, 20).
//
// Command line: [log=FILE] [hide]   (hide: no cursor over the window)
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gdi.h"
#include "platform/system.h"
#include "platform/window.h"
#include "platform/winmain.h"

namespace {

// Stays null when the command line has no log= or its file cannot be opened; Log then does nothing
// and the program runs on.
std::FILE* g_log = nullptr;
bool g_hideCursor = false;
// Made before the window is created, so no WM_PAINT finds it unset, and deleted only after the
// message loop has ended.
HPALETTE g_palette;

// Flushes after each line, so a test can read the log while the program still runs. Formats with
// fewer than three conversions ignore the spare arguments.
void Log(const char* format, int a, int b = 0, int c = 0) {
    if (!g_log) return;
    std::fprintf(g_log, format, a, b, c);
    std::fputc('\n', g_log);
    std::fflush(g_log);
}

constexpr int kRampSteps = 64;

// Steps of 4 keep i from 0 to 63 within a byte: 0 gives (0, 255, 128) and 63 gives (252, 3, 128),
// while 64 would wrap round.
COLORREF RampColour(int i) { return RGB(BYTE(i * 4), BYTE(255 - i * 4), BYTE(128)); }

HPALETTE MakeRampPalette() {
    std::string storage(sizeof(LOGPALETTE) + kRampSteps * sizeof(PALETTEENTRY), '\0');
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = kRampSteps;
    for (int i = 0; i < kRampSteps; ++i) {
        COLORREF c = RampColour(i);
        // A COLORREF keeps red in its low byte, then green, then blue: step 1 is 0x80FB04, which
        // splits into 4, 251 and 128.
        palette->palPalEntry[i] = PALETTEENTRY{BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0};
    }
    return CreatePalette(palette);
}

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    RECT r{INT16(left), INT16(top), INT16(right), INT16(bottom)};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    int w = client.right, h = client.bottom;
    HPALETTE old = SelectPalette(dc, g_palette, FALSE);
    RealizePalette(dc);
    // Multiplying before dividing lets each strip end where the next begins, whatever the width:
    // at 100 pixels the first strips are 0 to 1 and 1 to 3.
    for (int i = 0; i < kRampSteps; ++i)
        Fill(dc, w * i / kRampSteps, 0, w * (i + 1) / kRampSteps, h / 2, RampColour(i));
    static constexpr COLORREF kBars[] = {RGB(255, 255, 255), RGB(255, 255, 0), RGB(0, 255, 255), RGB(0, 255, 0),
                                         RGB(255, 0, 255),   RGB(255, 0, 0),   RGB(0, 0, 255),   RGB(0, 0, 0)};
    for (int i = 0; i < 8; ++i) Fill(dc, w * i / 8, h / 2, w * (i + 1) / 8, h, kBars[i]);
    // Drawn last to lie over both halves; on 640 by 480 it covers 312 to 328 across and 232 to 248
    // down.
    Fill(dc, w / 2 - 8, h / 2 - 8, w / 2 + 8, h / 2 + 8, RGB(128, 0, 0));  // marks the centre
    // Puts the old palette back while the DC is still valid, which also leaves g_palette
    // unselected when WinMain deletes it.
    SelectPalette(dc, old, TRUE);
    EndPaint(hwnd, &ps);
}

// The low word is x and the high word y; INT16 keeps the sign, so 0xFFFF is logged as -1.
void LogMouse(const char* name, LPARAM lParam) { Log(name, INT16(lParam & 0xFFFF), INT16((lParam >> 16) & 0xFFFF)); }

LRESULT DrawProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_KEYDOWN:
            Log("keydown %02X", wParam);
            // Destroying the window brings WM_DESTROY, whose quit message ends the loop in
            // WinMain.
            if (wParam == VK_ESCAPE) DestroyWindow(hwnd);
            if (wParam == 'H' || wParam == 'S') Log("cursor count %d", ShowCursor(wParam == 'S'));
            if (wParam == 'P') SetCursorPos(10, 20);
            return 0;
        case WM_KEYUP:
            Log("keyup %02X", wParam);
            return 0;
        case WM_SYSKEYDOWN:
            Log("syskeydown %02X", wParam);
            // Goes on to DefWindowProc, so that Alt key combinations keep their system meaning.
            break;
        case WM_CHAR:
            Log("char %02X", wParam);
            return 0;
        case WM_MOUSEMOVE:
            LogMouse("move %d %d", lParam);
            return 0;
        case WM_LBUTTONDOWN:
            LogMouse("lbuttondown %d %d", lParam);
            return 0;
        case WM_RBUTTONDOWN:
            LogMouse("rbuttondown %d %d", lParam);
            return 0;
        case WM_ACTIVATEAPP:
            Log("activateapp %d", wParam ? 1 : 0);
            break;
        case WM_SETCURSOR:
            if (!g_hideCursor) break;
            // A null cursor shows nothing, and returning TRUE keeps DefWindowProc from setting the
            // class cursor again.
            SetCursor(HCURSOR());
            return TRUE;
        case WM_CLOSE:
            Log("close", 0);
            break;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void ReadCommandLine(const char* text) {
    std::string line = text ? text : "";
    std::size_t log = line.find("log=");
    if (log != std::string::npos) {
        // For "log=/tmp/a hide" the space is at 10, so the path is 6 characters from 4. With no
        // space the length is huge and substr stops at the end of the line.
        std::string path = line.substr(log + 4, line.find(' ', log) - (log + 4));
        g_log = std::fopen(path.c_str(), "w");
    }
    g_hideCursor = line.find("hide") != std::string::npos;
}

}  // namespace

const ProgramIdentity kProgramIdentity = {"draw_program", "draw_program"};

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, INT16) {
    ReadCommandLine(commandLine);
    WNDCLASS wc;
    wc.lpfnWndProc = DrawProc;
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "DrawProgram";
    if (!RegisterClass(&wc)) return 2;
    g_palette = MakeRampPalette();
    HWND hwnd =
        CreateWindowEx(WS_EX_TOPMOST, "DrawProgram", "Draw", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                       GetSystemMetrics(SM_CYSCREEN), HWND(), HMENU(), instance, nullptr);
    if (!hwnd) return 3;
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        // Makes the WM_CHAR messages that DrawProc logs out of the key presses.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    DeleteObject(g_palette);
    if (g_log) std::fclose(g_log);
    // The loop ended on WM_QUIT, whose wParam is the code given to PostQuitMessage, here 0; 2 and
    // 3 mean that setup failed.
    return msg.wParam;
}
