// Opening a dialog the size of the setup dialog, with its 21 controls (push
// buttons, check boxes, a read-only edit, group boxes, a white frame), from
// its template to its first complete frame, headless, at both screen
// depths. Each round runs the dialog and ends it once everything is painted
// (the first WM_TIMER, which comes only when no paint is left). The anchor,
// measured beside it: the same 22 windows made, shown, painted in one colour
// each and destroyed by a program of its own, without the dialog manager.
#include <benchmark/benchmark.h>

#include <iterator>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/host_screen.h"
#include "platform/resource.h"

namespace {

// Styles shared by the controls the user can tab to; the group boxes, static texts and white frame
// use plain WS_VISIBLE and are left out of the tab order.
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kBox = kTab | BS_AUTOCHECKBOX;
// Positions and sizes are in dialog units, relative to the dialog. Both benchmarks read this
// table, so a change here alters the dialog and its anchor alike.
constexpr DialogItemTemplate kItems[] = {
    {"BUTTON", "&OK", IDOK, 184, 7, 40, 16, kTab | WS_GROUP | BS_DEFPUSHBUTTON},
    {"BUTTON", "&Cancel", IDCANCEL, 184, 27, 40, 16, kTab},
    {"EDIT", "picture.jpg", 1002, 9, 56, 82, 12, kTab | WS_BORDER | ES_READONLY},
    {"BUTTON", "&Image", 1003, 94, 56, 45, 12, kTab},
    {"BUTTON", "Change Images Automaticall&y", 1004, 9, 72, 129, 10, kBox},
    {"BUTTON", "&Float", 1005, 9, 113, 48, 10, kBox},
    {"BUTTON", "&Random Positions", 1006, 9, 125, 70, 10, kBox},
    {"BUTTON", "P&arade", 1007, 93, 126, 43, 10, kBox},
    {"BUTTON", "A&dditional Parameters", 1008, 62, 110, 77, 13, kTab},
    {"BUTTON", "&Enabled", 108, 156, 82, 39, 10, kBox},
    {"BUTTON", "&Set", 109, 199, 79, 25, 14, kTab},
    {"BUTTON", "&Screen Splits", 1022, 156, 112, 66, 9, kBox},
    {"BUTTON", "Current Image", -1, 4, 43, 140, 43, WS_VISIBLE | BS_GROUPBOX},
    {"BUTTON", "Image Movement", -1, 4, 101, 140, 36, WS_VISIBLE | BS_GROUPBOX},
    {"BUTTON", "Password Options", -1, 151, 67, 80, 30, WS_VISIBLE | BS_GROUPBOX},
    {"BUTTON", "Other", -1, 151, 102, 77, 32, WS_VISIBLE | BS_GROUPBOX},
    {"STATIC", "", 1026, 4, 5, 172, 26, WS_VISIBLE | SS_WHITEFRAME},
    {"BUTTON", "Progressive &Loads", 1027, 156, 123, 68, 9, kBox},
    {"STATIC", "Pause", -1, 9, 33, 40, 8, WS_VISIBLE | SS_LEFT},
    {"STATIC", "Step", -1, 60, 33, 40, 8, WS_VISIBLE | SS_LEFT},
    {"BUTTON", "&Help", 1030, 184, 47, 40, 14, kTab},
};
static_assert(std::size(kItems) == 21);
// Keeps a pointer to kItems, which has static storage, so the template stays valid for as long as
// the module's resource refers to it.
constexpr DialogTemplate kSetupSized{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                                     21,
                                     43,
                                     231,
                                     142,
                                     "setup sized",
                                     "Helv",
                                     8,
                                     kItems,
                                     std::size(kItems)};

// The value given to EndDialog becomes DialogBox's result, so 1 tells the benchmark that the
// dialog was opened, painted and ended here.
BOOL EndOnFirstTimer(HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) SetTimer(dialog, 1, 1, nullptr);
    if (msg == WM_TIMER) EndDialog(dialog, 1);
    return msg == WM_INITDIALOG || msg == WM_TIMER;
}

// The options are set before the clock and screen are reset, so that both start again under the
// new depth. Options not named here take their defaults, whatever an earlier run used.
void StartHeadless(int depth) {
    platform::ResetWindowManager();
    platform::HostOptions options;
    options.simulatedClock = true;
    options.screenDepth = depth;
    platform::SetOptions(options);
    platform::ResetClock();
    platform::ResetScreen();
}

void BM_OpenSetupSizedDialog(benchmark::State& state) {
    StartHeadless(int(state.range(0)));
    HINSTANCE module = platform::ProgramInstance();
    // Registered outside the timed loop, under the same number that DialogBox looks up below.
    platform::RegisterResource(module, platform::ResourceType::Dialog, 2003, &kSetupSized);
    for (auto _ : state) {
        INT16 result = DialogBox(module, MAKEINTRESOURCE(2003), HWND(), EndOnFirstTimer);
        if (result != 1) state.SkipWithError("the dialog did not open");
    }
    platform::ResetWindowManager();
}
BENCHMARK(BM_OpenSetupSizedDialog)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);

// BeginPaint has the background erased with the class brush, which is all the painting there is.
// The BeginPaint and EndPaint pair also validates the window; without it WM_PAINT would keep
// coming and the message loop below would not end.
LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

void BM_AnchorPlainWindows(benchmark::State& state) {
    StartHeadless(int(state.range(0)));
    WNDCLASS wc;
    wc.lpfnWndProc = PlainProc;
    wc.hbrBackground = HBRUSH(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "Plain";
    RegisterClass(&wc);
    for (auto _ : state) {
        // At the scale used for the children, the dialog's 231 × 142 units are 346 × 230 pixels;
        // the outer size leaves 8 and 24 more for frame and caption.
        HWND top = CreateWindowEx(0, "Plain", "plain", WS_POPUP | WS_CAPTION | WS_VISIBLE, 31, 47, 354, 254, HWND(),
                                  HMENU(), HINSTANCE(), nullptr);
        for (const DialogItemTemplate& item : kItems) {
            // Turns dialog units into pixels for a 6 × 13 base unit (6/4 across, 13/8 down),
            // rounding down: the OK button's 184, 7, 40, 16 becomes 276, 11, 60, 26.
            CreateWindowEx(0, "Plain", item.text, WS_CHILD | WS_VISIBLE, INT16(item.x * 3 / 2), INT16(item.y * 13 / 8),
                           INT16(item.cx * 3 / 2), INT16(item.cy * 13 / 8), top, HMENU(), HINSTANCE(), nullptr);
        }
        // Painting happens only as messages are dispatched, so the queue must be drained before
        // the windows are destroyed, or the round would leave out the painting.
        MSG msg;
        while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        // Destroys the 21 children along with their parent, so their handles need not be kept.
        DestroyWindow(top);
    }
    platform::ResetWindowManager();
}
BENCHMARK(BM_AnchorPlainWindows)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
