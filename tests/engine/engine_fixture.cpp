/*
 * Gives the engine tests a headless screen and a window to run the engine in, and reads back what
 * the engine left there. Start resets platform and engine, puts a recording function in place of
 * the engine's drawing call and fills in default settings; Load then runs the engine on one file.
 * Messages reach a test window procedure that hands them to the engine and notes the answers.
 * These notes and the recorded calls are file-wide state, renewed by Start. DibView reads the
 * engine's current picture, so the order is Start, Load, then a view.
 */
#include "engine_fixture.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dib.h"
#include "dib_draw.h"
#include "engine_state.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/host_screen.h"
#include "platform/memory.h"
#include "platform/window.h"

namespace engine_test {
namespace {

constexpr const char* kClassName = "EngineTestWindow";

// A window procedure gets no pointer to the fixture, so its notes go to a global object.
WindowLog theLog;

struct Recorder {
    std::vector<StretchCall> calls;
    // The number of the drawing call that triggers the request to quit, counted from 1. Zero means
    // no request.
    int askAfter = 0;
    HWND window;
};
Recorder recorder;

// SelectPalette returns the palette it replaces, so the stock one is selected for a moment to
// learn the current one, which is then put back.
HPALETTE SelectedPalette(HDC dc) {
    HPALETTE stock(GetStockObject(DEFAULT_PALETTE));
    HPALETTE current = SelectPalette(dc, stock, TRUE);
    SelectPalette(dc, current, TRUE);
    return current;
}

INT16 RecordingStretch(HDC dc, INT16 x, INT16 y, INT16 w, INT16 h, INT16 sx, INT16 sy, INT16 sw, INT16 sh,
                       const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    const BITMAPINFOHEADER& header = info->bmiHeader;
    recorder.calls.push_back(
        {x, y, w, h, sx, sy, sw, sh, header.biWidth, header.biHeight, header.biBitCount, SelectedPalette(dc)});
    // The test for equality makes the request go out once, during the chosen call itself. It is
    // posted and not sent, so it takes effect only when the queue is next read, as a user's input
    // would.
    if (recorder.askAfter != 0 && static_cast<int>(recorder.calls.size()) == recorder.askAfter) {
        PostMessage(recorder.window, kAskToQuit, 0, 0);
    }
    return StretchDIBits(dc, x, y, w, h, sx, sy, sw, sh, bits, info, usage, rop);
}

// The saver's window procedure as far as the engine sees it.
LRESULT TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            ++theLog.paints;
            PAINTDIB(hwnd);
            return 0;
        case WM_CLOSE:
            // Counted and not passed on, because DefWindowProc would answer WM_CLOSE by destroying
            // the window while the test still uses it.
            ++theLog.closes;
            return 0;
        case WM_TIMER:
            theLog.moveAnswers.push_back(MOVETHEWINDOW(hwnd));
            return 0;
        case kAskToQuit:
            // The order matters: the second answer tells whether a load is still running after the
            // request was made.
            theLog.quitAnswers.push_back(REQUESTTOQUIT(hwnd));
            theLog.loadingAnswers.push_back(ISIMAGELOADING());
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void RegisterTestClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = TestWindowProc;
    // A black background makes a pixel nobody has drawn read as 0, which the drawing tests use to
    // find the picture's edges.
    wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kClassName;
    RegisterClass(&wc);
}

}  // namespace

EngineTest::EngineTest() : log_(theLog) {}

void EngineTest::Start(int depth, INT16 width, INT16 height) {
    platform::HostOptions options;
    options.display = platform::DisplayKind::Headless;
    options.simulatedClock = true;
    options.screenWidth = width;
    options.screenHeight = height;
    options.screenDepth = depth;
    options.windowsDir = dir_.path();
    platform::SetOptions(options);
    platform::ResetClock();
    platform::ResetScreen();
    platform::ResetWindowManager();
    quillom::ResetEngineState();
    theLog = WindowLog{};
    recorder = Recorder{};
    quillom::stretchDibits = RecordingStretch;

    RegisterTestClass();
    window_ = CreateWindowEx(WS_EX_TOPMOST, kClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, HWND(), HMENU(),
                             HINSTANCE(), nullptr);
    recorder.window = window_;
    // Delivers what creating the window has queued, so that it is not left to mix with the
    // messages of a later load.
    Pump();
    DOSTARTUP(window_);

    settings_ = SaverSettings{};
    // The picture's limits are the screen's size. A test that wants another box changes them
    // between Start and Load.
    settings_.xMax = width;
    settings_.yMax = height;
    settings_.step = 1;
    settings_.moveType = kMoveFloat;
    settings_.backgroundBrush = HBRUSH(GetStockObject(BLACK_BRUSH));
}

void EngineTest::TearDown() {
    // The window is missing if the test never got as far as Start.
    if (window_) DOCLEANUP(window_);
    // The pointer is global to the engine, so the recorder must not stay installed after the test.
    quillom::stretchDibits = StretchDIBits;
    platform::ResetWindowManager();
    quillom::ResetEngineState();
}

std::string EngineTest::WriteJpeg(const std::string& name, const testing_support::JpegSpec& desc) {
    return testing_support::WriteJpeg(dir_.file(name), desc);
}

std::string EngineTest::WriteBytes(const std::string& name, const std::string& bytes) {
    testing_support::WriteFile(dir_.file(name), bytes);
    return dir_.file(name);
}

WORD EngineTest::Load(const std::string& path) {
    std::memset(settings_.imagePath, 0, sizeof settings_.imagePath);
    // Copies at most one byte less than the buffer holds. The cleared last byte then ends the
    // string, and a longer path is cut short.
    std::strncpy(settings_.imagePath, path.c_str(), sizeof settings_.imagePath - 1);
    return INITJPEG(window_, &settings_);
}

void EngineTest::Pump() {
    MSG msg;
    // The null window handle takes messages for any window of this thread. The loop ends as soon
    // as the queue is empty and does not wait for more.
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

const std::vector<StretchCall>& EngineTest::calls() const { return recorder.calls; }
void EngineTest::ClearCalls() { recorder.calls.clear(); }
void EngineTest::AskToQuitAfterCalls(int afterCalls) { recorder.askAfter = afterCalls; }

std::uint32_t EngineTest::ScreenXrgb(int x, int y) {
    COLORREF c = platform::ScreenPixel(x, y);
    // A COLORREF has red in its lowest byte, and the result has it in the highest of three: pure
    // red, 0x0000FF, becomes 0xFF0000.
    return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

DibView::DibView() : block_(static_cast<const BYTE*>(GlobalLock(quillom::engine.picture.dibHandle))) {}
// Unlocks the handle the engine holds now, not one remembered from the constructor. A view must
// therefore end before another load replaces the picture.
DibView::~DibView() { GlobalUnlock(quillom::engine.picture.dibHandle); }

const BITMAPINFOHEADER& DibView::header() const { return quillom::DibHeader(block_); }
DWORD DibView::blockBytes() const { return GlobalSize(quillom::engine.picture.dibHandle); }

testing_support::Rgb DibView::entry(int i) const {
    // Table entries are 4 bytes each, in the order blue, green, red and one unused byte.
    const BYTE* e = block_ + quillom::kDibHeaderBytes + 4 * i;
    return {e[2], e[1], e[0]};
}

// Row 0 is the top one, and r must lie within the height, as nothing checks it. The result leaves
// out the padding. With 5 x 3 pixels and 256 colours, row 0 starts at 1064 + 2 * 8 = 1080 and
// gives 5 bytes.
std::string DibView::row(int r) const {
    const BITMAPINFOHEADER& h = header();
    std::uint64_t stride = quillom::RowStrideBytes(static_cast<std::uint64_t>(h.biWidth), h.biBitCount);
    std::uint64_t offset = quillom::kDibHeaderBytes + 4ULL * h.biClrUsed + (h.biHeight - 1 - r) * stride;
    return {reinterpret_cast<const char*>(block_ + offset),
            static_cast<std::size_t>(h.biWidth) * static_cast<std::size_t>(h.biBitCount / 8)};
}

std::string DibView::rowsTopFirst() const {
    std::string rows;
    for (int r = 0; r < header().biHeight; ++r) rows += row(r);
    return rows;
}

testing_support::Rgb DibView::pixel(int x, int y) const {
    std::string bytes = row(y);
    // The cast to BYTE matters where char is signed: index 200 would otherwise turn negative and
    // read in front of the table.
    if (header().biBitCount == 8) return entry(static_cast<BYTE>(bytes[static_cast<std::size_t>(x)]));
    const char* p = &bytes[static_cast<std::size_t>(x) * 3];
    return {static_cast<std::uint8_t>(p[2]), static_cast<std::uint8_t>(p[1]), static_cast<std::uint8_t>(p[0])};
}

std::string DepthName(const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); }

// Each channel must be within the tolerance by itself; the differences are not added up.
bool Near(testing_support::Rgb a, testing_support::Rgb b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

testing_support::Rgb FromXrgb(std::uint32_t xrgb) {
    return {static_cast<std::uint8_t>(xrgb >> 16), static_cast<std::uint8_t>(xrgb >> 8),
            static_cast<std::uint8_t>(xrgb)};
}

std::string Describe(testing_support::Rgb colour) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", colour.red, colour.green, colour.blue);
    return text;
}

}  // namespace engine_test
