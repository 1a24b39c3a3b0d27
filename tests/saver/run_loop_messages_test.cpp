// The saver window procedure in process, with the real engine, on the
// simulated clock: the close during a load, the intro and the close during
// it, the palette repaint, and the rotation's writes of "Current Image".
// Each run goes in a child process of its own: the engine keeps state that
// only a new program starts afresh (a stopped load's quit request).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "default_saver.h"
#include "entry.h"
#include "intro.h"
#include "jpeg_fixtures.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/host_screen.h"
#include "platform/profile.h"
#include "platform/resource.h"
#include "platform/runtime.h"
#include "platform/system.h"
#include "platform/window.h"
#include "quillom/quillom.h"
#include "run_program.h"
#include "screensaver_proc.h"
#include "settings.h"
#include "string_buffers.h"
#include "temp_dir.h"

namespace {

using testing_support::TempDir;

constexpr INT16 kWidth = 640;
constexpr INT16 kHeight = 480;
constexpr std::chrono::seconds kWallClockLimit(120);
constexpr double kSimulatedLimitSeconds = 900;

// One WM_CLOSE as the saver window saw it: whether a load ran when it came,
// and whether the window was still there after it.
struct CloseSeen {
    bool duringLoad;
    bool windowSurvived;
};

class RunLoopTest : public ::testing::Test {
protected:
    // Runs `body` as one saver run in a child process and reports its failures here.
    void InChild(const std::function<void()>& body) {
        testing_support::ProgramResult result = testing_support::RunInChild(
            [&] {
                StartPlatform();
                body();
                EndRun();
                return ::testing::Test::HasFailure() ? 1 : 0;
            },
            kWallClockLimit);
        EXPECT_EQ(0, result.exitCode) << result.out << result.err;
    }

    // The host options of every run; the test reads the run's settings file through them too.
    void SetUp() override {
        platform::HostOptions options;
        options.simulatedClock = true;
        options.screenWidth = kWidth;
        options.screenHeight = kHeight;
        options.screenDepth = 24;
        options.windowsDir = windows_.path();
        options.timeoutSeconds = kSimulatedLimitSeconds;
        platform::SetOptions(options);
    }

    void StartPlatform() {
        platform::ResetClock();
        platform::ResetScreen();
        platform::ResetWindowManager();
        platform::RegisterProgramStrings(SaverStringTable, SaverStringCount);
        AppInstance = platform::ProgramInstance();
        lstrcpy(SettingsSection, "ScreenSaver.Quillomere");
        ResetProgramState();
        current_ = this;
        SetIntroFrameObserver(&RunLoopTest::OnIntroFrame);
    }

    // Every run ends through WM_CLOSE, so the engine is cleaned up.
    void EndRun() {
        if (IsWindow(SaverWindow)) {
            PostMessage(SaverWindow, WM_CLOSE, 0, 0);
            RunUntil(ClockSeconds() + 60);
        }
        SetIntroFrameObserver(nullptr);
        current_ = nullptr;
    }

    static void ResetProgramState() {
        IntroPending = IntroRunning = LoadInProgress = ImageShown = 0;
        FirstLoadPending = 1;
        LastChangeTime = 0;
        SaverWindow = HWND();
        MouseBaselineSet = 0;
        PasswordCheckActive = 0;
        BackgroundBrush = HBRUSH();
    }

    void UseScreenDepth(int depth) {
        platform::HostOptions options = platform::Options();
        options.screenDepth = depth;
        platform::SetOptions(options);
    }

    void Settings(const std::string& lines) {
        testing_support::WriteFile(windows_.file("control.ini"), "[ScreenSaver.Quillomere]\n" + lines);
    }
    std::string Picture(const std::string& name) const { return pictures_.file(name); }
    void AddPicture(const std::string& name, testing_support::Rgb colour) {
        testing_support::JpegSpec desc;
        desc.pixel = [colour](int, int) { return colour; };
        testing_support::WriteJpeg(Picture(name), desc);
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        rtl::find_t entry;
        std::string pattern = pictures_.path() + "/*.jpg";
        for (unsigned r = rtl::dos_findfirst(pattern.c_str(), rtl::A_NORMAL, &entry); r == 0;
             r = rtl::dos_findnext(&entry))
            names.emplace_back(entry.name);
        return names;
    }
    std::string PictureSettings(const std::string& image) const {
        return "Current Directory=" + pictures_.path() + "\nCurrent Image=" + image + "\n";
    }
    std::string StoredCurrentImage() const {
        char value[64];
        GetPrivateProfileString("ScreenSaver.Quillomere", "Current Image", "", value, sizeof value, "control.ini");
        return value;
    }

    // Creates the saver window as the entry does, with a procedure that
    // watches the messages before SCREENSAVERPROC gets them.
    void StartSaver() {
        WNDCLASS wc;
        wc.lpfnWndProc = &RunLoopTest::WatchingProc;
        wc.hInstance = AppInstance;
        wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = kSaverClassName;
        ASSERT_NE(0, RegisterClass(&wc));
        HWND hwnd = CreateWindowEx(WS_EX_TOPMOST, kSaverClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                   HWND(), HMENU(), AppInstance, nullptr);
        ASSERT_TRUE(hwnd);
        ASSERT_EQ(hwnd, SaverWindow);
        SetFocus(hwnd);
    }

    static double ClockSeconds() { return double(platform::ClockMs()) / 1000.0; }

    // The program's message loop until the quit message or the clock reaches
    // `seconds`; true when it met the quit message (its code in quitCode_).
    bool RunUntil(double seconds) {
        MSG msg;
        while (ClockSeconds() < seconds) {
            if (!GetMessage(&msg, HWND(), 0, 0)) {
                quitCode_ = msg.wParam;
                return true;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return false;
    }

    static void PressKey(WORD vk) {
        platform::InjectKey(vk, true);
        platform::InjectKey(vk, false);
    }

    static LRESULT WatchingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        RunLoopTest* test = current_;
        if (test && test->beforeMessage_) test->beforeMessage_(msg);
        if (test) test->TraceStart(msg);
        bool loading = ISIMAGELOADING() != 0;
        LRESULT result = SCREENSAVERPROC(hwnd, msg, wParam, lParam);
        if (test && msg == WM_CLOSE) test->closes_.push_back({loading, IsWindow(hwnd) != 0});
        if (test) test->TraceEnd(msg);
        if (test && test->afterMessage_) test->afterMessage_(msg);
        return result;
    }

    // The painting messages as the saver window gets them, those sent or
    // dispatched while one runs in brackets after it:
    // "WM_NCPAINT WM_ERASEBKGND[WM_PAINT] WM_PAINT".
    static bool Traced(UINT msg) { return msg == WM_NCPAINT || msg == WM_ERASEBKGND || msg == WM_PAINT; }
    void TraceStart(UINT msg) {
        if (!Traced(msg)) return;
        if (!trace_.empty() && trace_.back() != '[') trace_ += ' ';
        trace_ += msg == WM_NCPAINT ? "WM_NCPAINT" : msg == WM_ERASEBKGND ? "WM_ERASEBKGND" : "WM_PAINT";
        traceMark_.push_back(trace_.size());
        trace_ += '[';
    }
    void TraceEnd(UINT msg) {
        if (!Traced(msg)) return;
        if (trace_.back() == '[') {
            trace_.erase(traceMark_.back(), 1);  // nothing nested: no brackets
        } else {
            trace_ += ']';
        }
        traceMark_.pop_back();
    }
    int TraceDepth() const { return int(traceMark_.size()); }

    static void OnIntroFrame(INT16 d) {
        if (!current_) return;
        current_->introFrames_.push_back(d);
        if (current_->onIntroFrame_) current_->onIntroFrame_(d);
    }

    std::size_t IntrosPlayed() const { return std::size_t(std::count(introFrames_.begin(), introFrames_.end(), 2)); }

    std::vector<std::uint32_t> Screen() const {
        std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
        platform::CopyScreenXrgb(pixels.data(), std::size_t(kWidth) * 4);
        return pixels;
    }

    static RunLoopTest* current_;
    TempDir windows_;
    TempDir pictures_;
    int quitCode_ = -1;
    std::vector<CloseSeen> closes_;
    std::vector<INT16> introFrames_;
    std::function<void(UINT)> beforeMessage_;
    std::function<void(UINT)> afterMessage_;
    std::string trace_;
    std::vector<std::size_t> traceMark_;
    std::function<void(INT16)> onIntroFrame_;
};

RunLoopTest* RunLoopTest::current_ = nullptr;

const testing_support::Rgb kGreen{0, 200, 0};

TEST_F(RunLoopTest, AKeyDuringTheFirstLoadClosesOnceTheLoadHasStopped) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) AddPicture(name, kGreen);
    std::vector<std::string> order = Listed();
    Settings(PictureSettings(order[0]) + "Intro=0\nIsMultipleFiles=1\nChange Image=2\n");
    InChild([&] {
        bool pressed = false;
        beforeMessage_ = [&](UINT msg) {
            // The key arrives while the first erase loads the picture.
            if (msg == WM_ERASEBKGND && !pressed) PressKey('A'), pressed = true;
        };
        StartSaver();
        ASSERT_TRUE(RunUntil(60));
        EXPECT_EQ(0, quitCode_);
        ASSERT_EQ(2u, closes_.size());
        EXPECT_TRUE(closes_[0].duringLoad);
        EXPECT_TRUE(closes_[0].windowSurvived) << "refused while the load runs";
        EXPECT_FALSE(closes_[1].duringLoad);
        EXPECT_FALSE(closes_[1].windowSurvived) << "the engine's repeated close goes ahead";
    });
    EXPECT_EQ(order[1], StoredCurrentImage()) << "the next file, stored once";
}

// A whole start: the window's frame and background are drawn while it is
// shown, the intro and the load run in that erase, and after the load a
// WM_PAINT follows in which PAINTDIB paints the whole picture. The client
// area is painted white just before that paint, so that what the paint
// leaves of the white shows what it drew.
TEST_F(RunLoopTest, AfterTheFirstLoadAPaintDrawsTheWholePicture) {
    constexpr int kPictureWidth = 200, kPictureHeight = 150;
    testing_support::JpegSpec desc;
    desc.width = kPictureWidth;
    desc.height = kPictureHeight;
    desc.pixel = [](int x, int y) { return testing_support::Rgb{std::uint8_t(x * 3 / 4), std::uint8_t(y), 90}; };
    struct Case {
        int depth;
        int progressive;
        int intro;
        const char* trace;
    };
    const Case cases[] = {
        {24, 0, 0, "WM_NCPAINT WM_ERASEBKGND[WM_PAINT] WM_PAINT"},
        {24, 1, 0, "WM_NCPAINT WM_ERASEBKGND[WM_PAINT] WM_PAINT"},
        {8, 0, 0, "WM_NCPAINT WM_ERASEBKGND[WM_PAINT WM_PAINT] WM_PAINT"},
        {8, 1, 0, "WM_NCPAINT WM_ERASEBKGND[WM_PAINT WM_PAINT] WM_PAINT"},
        {24, 0, 1, "WM_NCPAINT WM_ERASEBKGND[WM_PAINT] WM_PAINT"},
        {24, 1, 1, "WM_NCPAINT WM_ERASEBKGND[WM_PAINT] WM_PAINT"},
        {8, 0, 1, "WM_NCPAINT WM_ERASEBKGND[WM_PAINT WM_PAINT] WM_PAINT"},
        {8, 1, 1, "WM_NCPAINT WM_ERASEBKGND[WM_PAINT WM_PAINT] WM_PAINT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << "-bit screen, Progressive " << c.progressive << ", Intro "
                                        << c.intro);
        testing_support::JpegSpec file = desc;
        file.progressive = c.progressive != 0;
        testing_support::WriteJpeg(Picture("a.jpg"), file);
        Settings(PictureSettings("a.jpg") + "Intro=" + std::to_string(c.intro) +
                 "\nProgressive=" + std::to_string(c.progressive) + "\n");
        UseScreenDepth(c.depth);
        InChild([&] {
            const COLORREF kWhite = RGB(255, 255, 255);
            long drawnByTheLastPaint = -1;
            bool afterTheLoad = false;
            beforeMessage_ = [&](UINT msg) {
                afterTheLoad = msg == WM_PAINT && TraceDepth() == 0 && ImageShown;
                if (!afterTheLoad) return;
                HDC dc = GetDC(SaverWindow);
                RECT all{0, 0, kWidth, kHeight};
                FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
                ReleaseDC(SaverWindow, dc);
            };
            afterMessage_ = [&](UINT msg) {
                if (msg != WM_PAINT || !afterTheLoad) return;
                drawnByTheLastPaint = 0;
                for (INT16 y = 0; y < kHeight; ++y)
                    for (INT16 x = 0; x < kWidth; ++x) drawnByTheLastPaint += platform::ScreenPixel(x, y) != kWhite;
                afterTheLoad = false;
            };
            StartSaver();
            RunUntil(0.05);  // before the first timer tick moves the picture
            EXPECT_EQ(std::size_t(c.intro), IntrosPlayed());
            EXPECT_EQ(c.trace, trace_);
            EXPECT_EQ(long(kPictureWidth) * kPictureHeight, drawnByTheLastPaint);
        });
    }
}

// The screen shrinking under the saver (a daemon's window made smaller): the
// picture is fitted to the new size and loaded again, and goes on moving
// wholly inside the screen. A resize during the intro waits for the load.
TEST_F(RunLoopTest, AScreenThatChangesSizeGetsThePictureFittedInsideIt) {
    testing_support::JpegSpec desc;
    desc.width = 400;
    desc.height = 300;
    desc.pixel = [](int, int) { return kGreen; };
    testing_support::WriteJpeg(Picture("a.jpg"), desc);
    constexpr int kSmallWidth = 320, kSmallHeight = 240;
    for (int intro : {0, 1}) {
        SCOPED_TRACE(intro ? "resized during the intro" : "resized while the picture moves");
        Settings(PictureSettings("a.jpg") + "Intro=" + std::to_string(intro) + "\nStep=7\n");
        InChild([&] {
            if (intro) {
                onIntroFrame_ = [](INT16 d) {
                    if (d == 50) platform::ResizeScreen(kSmallWidth, kSmallHeight);
                };
            }
            StartSaver();
            RunUntil(3);
            if (!intro) platform::ResizeScreen(kSmallWidth, kSmallHeight);
            for (double t = 4; t < 12; t += 1.5) {
                RunUntil(t);
                ASSERT_EQ(kSmallWidth, platform::ScreenWidth());
                long green = 0;
                for (INT16 y = 0; y < kSmallHeight; ++y)
                    for (INT16 x = 0; x < kSmallWidth; ++x) green += platform::ScreenPixel(x, y) == RGB(0, 200, 0);
                // 400 x 300 fitted to two thirds of 320 x 240: 213 x 159, wholly shown
                EXPECT_EQ(213L * 159L, green) << "at " << t << " s";
            }
        });
    }
}

TEST_F(RunLoopTest, TheIntroPlaysOnTheFirstEraseOnlyWhenSet) {
    AddPicture("a.jpg", kGreen);
    for (int intro : {0, 1}) {
        SCOPED_TRACE(intro);
        Settings(PictureSettings("a.jpg") + "Intro=" + std::to_string(intro) + "\n");
        InChild([&] {
            StartSaver();
            RunUntil(5);
            EXPECT_EQ(std::size_t(intro), IntrosPlayed());
            EXPECT_EQ(1, ImageShown);
        });
    }
}

TEST_F(RunLoopTest, AKeyInTheMiddleOfTheIntroStopsItAndTheLoadAndEndsTheSaver) {
    AddPicture("a.jpg", kGreen);
    Settings(PictureSettings("a.jpg") + "Intro=1\n");
    InChild([&] {
        onIntroFrame_ = [](INT16 d) {
            if (d == 59) PressKey('A');  // the 20th frame
        };
        StartSaver();
        ASSERT_TRUE(RunUntil(60));
        EXPECT_EQ(0, quitCode_);
        EXPECT_EQ(20u, introFrames_.size()) << "ended during that frame's drain";
        ASSERT_EQ(2u, closes_.size()) << "the intro takes the first close out and posts it again";
        EXPECT_TRUE(closes_[0].duringLoad) << "the load that follows is stopped";
        EXPECT_FALSE(closes_[1].windowSurvived);
    });
}

TEST_F(RunLoopTest, APaletteChangeByAnotherWindowRepaintsThePicture) {
    AddPicture("a.jpg", kGreen);
    Settings(PictureSettings("a.jpg") + "Intro=0\n");
    InChild([&] {
        StartSaver();
        RunUntil(1);
        ASSERT_EQ(1, ImageShown);
        std::vector<std::uint32_t> shown = Screen();
        auto pictureShown = [&] {
            std::vector<std::uint32_t> now = Screen();
            for (std::size_t i = 0; i < now.size(); ++i)
                if ((shown[i] & 0xFFFFFF) != 0 && now[i] != shown[i]) return false;
            return true;
        };
        HDC dc = GetDC(SaverWindow);
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(SaverWindow, dc);
        SendMessage(SaverWindow, WM_PALETTECHANGED, SaverWindow.value, 0);
        EXPECT_FALSE(pictureShown()) << "its own palette change repaints nothing";
        SendMessage(SaverWindow, WM_PALETTECHANGED, GetDesktopWindow().value, 0);
        EXPECT_TRUE(pictureShown());
    });
}

TEST_F(RunLoopTest, EveryRotationStoresTheNameItTried) {
    AddPicture("a.jpg", kGreen);
    AddPicture("b.jpg", kGreen);
    testing_support::WriteFile(Picture("c.jpg"), "not a picture");
    std::vector<std::string> order = Listed();
    Settings(PictureSettings(order[0]) + "Intro=0\nIsMultipleFiles=1\nChange Image=1\nChange Time=1\n");
    InChild([&] {
        StartSaver();
        // A minute after each picture, 10 seconds after the broken one.
        double attempt = 0;
        for (std::size_t i = 1; i <= 4; ++i) {
            attempt += order[(i - 1) % order.size()] == "c.jpg" ? 10 : 60;
            RunUntil(attempt + 5);
            const std::string& tried = order[i % order.size()];
            EXPECT_EQ(tried, StoredCurrentImage()) << "after the rotation at " << attempt << " s";
            EXPECT_EQ(tried == "c.jpg" ? 0 : 1, ImageShown);
        }
    });
}

TEST_F(RunLoopTest, ChangeTimeZeroRotatesOncePerMinuteNotOnEveryTick) {
    AddPicture("a.jpg", kGreen);
    AddPicture("b.jpg", kGreen);
    Settings(PictureSettings(Listed()[0]) + "Intro=1\nIsMultipleFiles=1\nChange Image=1\nChange Time=0\n");
    InChild([&] {
        StartSaver();
        RunUntil(150);
        EXPECT_EQ(3u, IntrosPlayed()) << "the first erase, then rotations at 60 and 120 seconds";
    });
}

}  // namespace
