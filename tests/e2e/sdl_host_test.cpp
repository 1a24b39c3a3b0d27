// The SDL host under a real X server: the X display shows exactly what the
// headless host snapshots for the same program, input sent to the X server
// reaches the program as the classic system delivers it, and a key press
// ends the program with exit code 0.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "picture.h"
#include "poll_until.h"
#include "saver_run.h"
#include "temp_dir.h"
#include "xvfb.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::Offset;
using testing_support::Picture;
using testing_support::Xvfb;

// SetUp starts the X server at this size. The cases below repeat it by hand, in the "640x480x24"
// of the headless runs and in the window offsets worked out from it, so a change here has to be
// carried into both.
constexpr int kDisplayWidth = 640;
constexpr int kDisplayHeight = 480;
constexpr auto kShowLimit = 30s;  // generous: a loaded machine may be slow to start a program
constexpr auto kExitLimit = 20s;

std::string DrawProgram() { return std::string(QJ_BINARY_DIR) + "/draw_program"; }

// The lines of `log` that are in `expected`, in order: equal to `expected`
// when every expected line came, in that order.
std::vector<std::string> InOrder(const std::string& log, const std::vector<std::string>& expected) {
    // A greedy walk through the log: lines that match nothing are skipped, and a missing line
    // holds back all that follow it. With {"activateapp 0", "activateapp 1"} expected, a log of
    // "activateapp 1", "activateapp 0" gives just "activateapp 0".
    std::vector<std::string> found;
    std::istringstream lines(log);
    std::string line;
    // The size test comes first, so expected[found.size()] stays in range and an empty `expected`
    // returns at once.
    while (found.size() < expected.size() && std::getline(lines, line)) {
        if (line == expected[found.size()]) found.push_back(line);
    }
    return found;
}

// xdotool search prints one window id per line, and the first one is used. Without a line break,
// find gives npos and the whole text comes back.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Fixture for one X server and the draw program on it. A test takes the headless picture, starts
// the program with StartSdl, and waits until that picture shows before it sends input, since a key
// sent earlier could arrive before there is a window to take it.
class SdlHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a fatal failure in SetUp keeps the test body from running, so the tests can
        // use server_ without a check.
        if (!Xvfb::Available()) GTEST_SKIP() << "Xvfb, xwd or xdotool is not installed";
        std::string error;
        server_ = Xvfb::Start(kDisplayWidth, kDisplayHeight, dir_.file("xvfb.log"), &error);
        ASSERT_TRUE(server_) << error;
    }

    // What a headless run of the draw program on this screen shows.
    Picture HeadlessPicture(const std::string& screen) {
        testing_support::SaverRun run(DrawProgram());
        run.SnapshotAt(0.5, "headless");
        run.At(1, "key ESCAPE");
        std::optional<int> code = run.Run("", 10, screen);
        // Non-fatal checks, because the ASSERT macros return no value and cannot stand in a
        // function that returns a Picture. After a failure the caller may get an empty picture.
        EXPECT_EQ(code, 0) << "headless run of the draw program";
        Picture picture;
        std::string error;
        EXPECT_TRUE(run.Snapshot("headless", &picture, &error)) << error;
        return picture;
    }

    // Runs the draw program on the X display with the real clock, since input and screenshots come
    // from other processes in real time. The program writes what it receives to the log file that
    // InputLog reads. A second call in the same test replaces program_.
    void StartSdl(const std::vector<std::string>& hostOptions, const std::string& arguments = "") {
        std::vector<std::string> argv = {DrawProgram(), "--display=sdl", "--clock=real"};
        argv.insert(argv.end(), hostOptions.begin(), hostOptions.end());
        argv.push_back("log=" + dir_.file("input.log"));
        // An empty string is left out and not passed on as an empty argument.
        if (!arguments.empty()) argv.push_back(arguments);
        std::string error;
        program_ = ChildProcess::Start(argv, server_->ClientEnvironment(), dir_.file("program.log"), &error);
        ASSERT_TRUE(program_) << error;
    }

    // Takes screenshots until `expected` shows on the X display; where.
    std::optional<Offset> WaitForPicture(const Picture& expected) {
        // The callback sets this anew for each screenshot, so it ends as the offset of the match,
        // or empty when the time runs out. That is why the result of WaitForScreen is not needed.
        std::optional<Offset> where;
        server_->WaitForScreen(
            *program_,
            [&](const Picture& shot) {
                where = testing_support::FindPicture(shot, expected);
                return where.has_value();
            },
            kShowLimit);
        return where;
    }

    // Escape ends the draw program; its exit code.
    std::optional<int> EndWithEscape() {
        // The key goes through the X server like a user's key press. An empty optional is not
        // equal to 0, so callers that compare the result with 0 also fail when there is no exit
        // code.
        EXPECT_TRUE(server_->Key("Escape"));
        return program_->Wait(kExitLimit);
    }

    std::string InputLog() const { return testing_support::ReadFile(dir_.file("input.log")); }
    std::string ProgramOutput() const { return testing_support::ReadFile(dir_.file("program.log")); }

    // Members are destroyed in reverse order: first the program, then the X server it is connected
    // to, and last the directory that holds their logs.
    testing_support::TempDir dir_;
    std::unique_ptr<Xvfb> server_;
    std::unique_ptr<ChildProcess> program_;
};

struct ScreenCase {
    const char* name;
    // Left empty, the program runs full screen at the display's own size.
    std::vector<std::string> hostOptions;  // of the SDL run
    const char* screen;                    // of the headless run
    Offset where;                          // of the screen on the display
};

class SdlScreenTest : public SdlHostTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SdlScreenTest, DisplayShowsTheHeadlessSnapshotAndMouseMapsToTheScreen) {
    const ScreenCase& c = GetParam();
    Picture expected = HeadlessPicture(c.screen);
    // HeadlessPicture reports its failures without stopping the test, so an empty picture has to
    // be caught here, before it is searched for on the display.
    ASSERT_GT(expected.width, 0);
    StartSdl(c.hostOptions);
    std::optional<Offset> where = WaitForPicture(expected);
    ASSERT_TRUE(where) << "the headless snapshot never showed on the X display; program output:\n" << ProgramOutput();
    EXPECT_EQ(where->x, c.where.x);
    EXPECT_EQ(where->y, c.where.y);

    // A point inside the screen, moved by the offset at which the screen was found. For the 200 x
    // 150 window at (220, 165) the pointer goes to (270, 215), and the program has to log "move 50
    // 50".
    int x = expected.width / 4, y = expected.height / 3;
    EXPECT_TRUE(server_->MoveMouse(where->x + x, where->y + y));
    std::string move = "move " + std::to_string(x) + " " + std::to_string(y);
    // The program writes its log while the test runs, so the line is polled for.
    EXPECT_TRUE(testing_support::PollUntil([&] { return InOrder(InputLog(), {move}).size() == 1; }, kShowLimit))
        << InputLog();
    EXPECT_EQ(EndWithEscape(), 0) << ProgramOutput();
}

// A window is expected in the middle of the display: (640 - 200) / 2 = 220 and (480 - 150) / 2 =
// 165, and for 320 x 240 the same sum gives 160 and 120.
INSTANTIATE_TEST_SUITE_P(
    Screens, SdlScreenTest,
    ::testing::Values(ScreenCase{"FullScreenAtTheDisplaysSize", {}, "640x480x24", {0, 0}},
                      ScreenCase{"TrueColourWindow", {"--screen=200x150x24"}, "200x150x24", {220, 165}},
                      ScreenCase{"PaletteScreenInAWindow", {"--screen=320x240x8"}, "320x240x8", {160, 120}}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

TEST_F(SdlHostTest, KeysCharactersAndButtonsReachTheProgram) {
    Picture expected = HeadlessPicture("640x480x24");
    StartSdl({});
    ASSERT_TRUE(WaitForPicture(expected)) << ProgramOutput();

    struct Step {
        std::vector<std::string> xdotool;
        std::vector<std::string> lines;  // expected in the log, in order
    };
    // Codes are hexadecimal. A keydown names the key, so "a" gives 41 whatever its case, while
    // char gives the character, 61. Characters beyond ASCII come in the Windows code page, where e
    // acute is E9 and the euro sign 80. The clicks are expected at 100 50 because the mousemove
    // step comes before them.
    const std::vector<Step> steps = {
        {{"key", "a"}, {"keydown 41", "char 61", "keyup 41"}},
        {{"key", "shift+b"}, {"keydown 10", "keydown 42", "char 42"}},
        {{"key", "7"}, {"keydown 37", "char 37"}},
        {{"key", "F5"}, {"keydown 74", "keyup 74"}},
        {{"key", "Left"}, {"keydown 25"}},
        {{"key", "BackSpace"}, {"keydown 08", "char 08"}},
        {{"key", "Return"}, {"keydown 0D", "char 0D"}},
        {{"key", "Tab"}, {"keydown 09", "char 09"}},
        {{"key", "ctrl+c"}, {"keydown 11", "keydown 43", "char 03"}},
        {{"key", "alt+x"}, {"syskeydown 12", "syskeydown 58"}},
        // e acute and the euro sign: xdotool binds each to a spare key for a
        // moment, so it is given time to arrive while the key is bound
        {{"type", "--delay", "300", "\xC3\xA9\xE2\x82\xAC"}, {"char E9", "char 80"}},
        {{"mousemove", "100", "50"}, {"move 100 50"}},
        {{"click", "1"}, {"lbuttondown 100 50"}},
        {{"click", "3"}, {"rbuttondown 100 50"}},
    };
    std::vector<std::string> expectedLines;
    for (const Step& step : steps) {
        ASSERT_TRUE(server_->Xdotool(step.xdotool));
        expectedLines.insert(expectedLines.end(), step.lines.begin(), step.lines.end());
    }
    // The log is read after the program has ended, so it is complete and needs no polling.
    EXPECT_EQ(EndWithEscape(), 0) << ProgramOutput();
    EXPECT_EQ(InOrder(InputLog(), expectedLines), expectedLines) << "log:\n" << InputLog();
}

TEST_F(SdlHostTest, HostWindowFocusDeactivatesAndActivatesTheTask) {
    Picture expected = HeadlessPicture("640x480x24");
    StartSdl({});
    ASSERT_TRUE(WaitForPicture(expected)) << ProgramOutput();
    std::string root, window;
    // Depth 0 limits the search to the root window. Giving it the focus takes the focus away from
    // the program's window.
    ASSERT_TRUE(server_->Xdotool({"search", "--maxdepth", "0", "--name", ""}, &root));
    ASSERT_TRUE(server_->Xdotool({"search", "--name", "draw_program"}, &window));
    auto logged = [&](const std::vector<std::string>& lines) {
        return testing_support::PollUntil([&] { return InOrder(InputLog(), lines) == lines; }, kShowLimit);
    };

    ASSERT_TRUE(server_->Xdotool({"windowfocus", FirstLine(root)}));
    EXPECT_TRUE(logged({"activateapp 0"})) << InputLog();
    ASSERT_TRUE(server_->Xdotool({"windowfocus", FirstLine(window)}));
    // Both lines are asked for in order, so an "activateapp 1" logged at the start does not count:
    // one has to follow the 0.
    EXPECT_TRUE(logged({"activateapp 0", "activateapp 1"})) << InputLog();
    EXPECT_EQ(EndWithEscape(), 0) << ProgramOutput();
}

// Polls the X server's cursor image until it is visible or not.
bool CursorBecomes(const Xvfb& server, bool visible) {
    return testing_support::PollUntil(
        [&] {
            // Starts as the opposite of the wanted state, so only an answer written by
            // CursorVisible can end the polling. A failed query counts as not yet.
            bool now = !visible;
            std::string error;
            return server.CursorVisible(&now, &error) && now == visible;
        },
        kShowLimit);
}

TEST_F(SdlHostTest, ShowCursorHidesAndShowsTheHostCursor) {
    Picture expected = HeadlessPicture("640x480x24");
    StartSdl({});
    ASSERT_TRUE(WaitForPicture(expected)) << ProgramOutput();
    // Checked before the key is sent, so that the hidden cursor afterwards is known to be a
    // change.
    EXPECT_TRUE(CursorBecomes(*server_, true));
    ASSERT_TRUE(server_->Key("h"));  // ShowCursor(FALSE)
    EXPECT_TRUE(CursorBecomes(*server_, false)) << InputLog();
    ASSERT_TRUE(server_->Key("s"));  // ShowCursor(TRUE)
    EXPECT_TRUE(CursorBecomes(*server_, true)) << InputLog();
    EXPECT_EQ(EndWithEscape(), 0) << ProgramOutput();
}

TEST_F(SdlHostTest, NoCursorSetHidesTheHostCursorOverTheWindow) {
    Picture expected = HeadlessPicture("640x480x24");
    StartSdl({}, "hide");  // answers WM_SETCURSOR with SetCursor(0)
    ASSERT_TRUE(WaitForPicture(expected)) << ProgramOutput();
    // The program is asked for its cursor when the mouse moves over its window, which here covers
    // the whole display.
    ASSERT_TRUE(server_->MoveMouse(200, 100));
    EXPECT_TRUE(CursorBecomes(*server_, false));
    EXPECT_EQ(EndWithEscape(), 0) << ProgramOutput();
}

// Each pixel as a square of `factor` pixels.
Picture ScaledUp(const Picture& picture, int factor) {
    Picture big;
    big.width = picture.width * factor;
    big.height = picture.height * factor;
    // Pixels are appended row by row, and the integer division picks the source. With factor 2,
    // the pixels (200, 100) to (201, 101) all come from (100, 50).
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) big.xrgb.push_back(picture.at(x / factor, y / factor));
    }
    return big;
}

TEST_F(SdlHostTest, ResizedWindowScalesThePictureAndTheMouse) {
    Picture expected = HeadlessPicture("320x240x24");
    StartSdl({"--screen=320x240x24"});
    ASSERT_TRUE(WaitForPicture(expected)) << ProgramOutput();
    std::string window;
    ASSERT_TRUE(server_->Xdotool({"search", "--name", "draw_program"}, &window));
    ASSERT_TRUE(
        server_->Xdotool({"windowsize", FirstLine(window), "640", "480", "windowmove", FirstLine(window), "0", "0"}));

    std::optional<Offset> where = WaitForPicture(ScaledUp(expected, 2));
    ASSERT_TRUE(where) << "the window never showed the screen at twice its size";
    EXPECT_EQ(where->x, 0);
    EXPECT_EQ(where->y, 0);
    ASSERT_TRUE(server_->MoveMouse(201, 101));
    EXPECT_TRUE(
        testing_support::PollUntil([&] { return InOrder(InputLog(), {"move 100 50"}).size() == 1; }, kShowLimit))
        << InputLog();

    // Back at the screen's own size the window shows it pixel for pixel again.
    ASSERT_TRUE(server_->Xdotool({"windowsize", FirstLine(window), "320", "240"}));
    where = WaitForPicture(expected);
    ASSERT_TRUE(where) << "the window never showed the screen at its own size again";
    EXPECT_EQ(where->x, 0);
    EXPECT_EQ(where->y, 0);
    EXPECT_EQ(EndWithEscape(), 0) << ProgramOutput();
}

// --scale shows each screen pixel as a square of display pixels: full
// screen the screen is the display's size over the factor; in a window, the
// window is the screen's size times it.
TEST_F(SdlHostTest, ScaleShowsEachScreenPixelAsASquare) {
    struct Case {
        std::vector<std::string> hostOptions;
        const char* screen;  // of the headless run
        int factor;
        Offset where;
    };
    // Full screen with factor 2 leaves 640 / 2 by 480 / 2, a 320 x 240 screen. The 160 x 120
    // window grows to 480 x 360 with factor 3 and sits at (640 - 480) / 2 = 80 and (480 - 360) / 2
    // = 60.
    const Case cases[] = {
        {{"--scale=2"}, "320x240x24", 2, {0, 0}},
        {{"--scale=3", "--screen=160x120x24"}, "160x120x24", 3, {80, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostOptions.front());
        Picture expected = ScaledUp(HeadlessPicture(c.screen), c.factor);
        StartSdl(c.hostOptions);
        std::optional<Offset> where = WaitForPicture(expected);
        ASSERT_TRUE(where) << ProgramOutput();
        EXPECT_EQ(c.where.x, where->x);
        EXPECT_EQ(c.where.y, where->y);
        // Ends this run before the next case starts its own program on the same display.
        EXPECT_EQ(EndWithEscape(), 0) << ProgramOutput();
    }
}

TEST_F(SdlHostTest, ClosingTheHostWindowClosesTheProgramsWindow) {
    Picture expected = HeadlessPicture("320x240x24");
    StartSdl({"--screen=320x240x24"});
    ASSERT_TRUE(WaitForPicture(expected)) << ProgramOutput();
    std::string window, error;
    ASSERT_TRUE(server_->Xdotool({"search", "--name", "draw_program"}, &window));
    ASSERT_TRUE(server_->CloseWindow(FirstLine(window), &error)) << error;
    // No Escape is sent here, so the exit has to come from closing the window.
    EXPECT_EQ(program_->Wait(kExitLimit), 0) << ProgramOutput();  // WM_CLOSE, then the default: destroyed
    EXPECT_EQ(InOrder(InputLog(), {"close"}).size(), 1u) << InputLog();
}

TEST_F(SdlHostTest, SetCursorPosMovesTheHostPointer) {
    Picture expected = HeadlessPicture("320x240x24");
    StartSdl({"--screen=320x240x24"});
    std::optional<Offset> where = WaitForPicture(expected);
    ASSERT_TRUE(where) << ProgramOutput();
    // The pointer starts away from the target, so finding it there later shows that the program
    // moved it.
    ASSERT_TRUE(server_->MoveMouse(where->x + 100, where->y + 100));
    ASSERT_TRUE(server_->Key("p"));  // SetCursorPos(10, 20)
    // Compared with the start of xdotool's "x:170 y:140 screen:0 ..." line. The closing blank
    // keeps y:14 from matching y:140.
    std::string expectedPlace = "x:" + std::to_string(where->x + 10) + " y:" + std::to_string(where->y + 20) + " ";
    std::string place;
    EXPECT_TRUE(testing_support::PollUntil(
        [&] { return server_->Xdotool({"getmouselocation"}, &place) && place.rfind(expectedPlace, 0) == 0; },
        kShowLimit))
        << place;
    EXPECT_EQ(EndWithEscape(), 0) << ProgramOutput();
}

}  // namespace
