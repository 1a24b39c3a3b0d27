// Whole runs of a protected saver, headless on the simulated clock: the
// password prompt that input opens, what ends the saver and what does not,
// the incorrect-password box, and the settings file left as it was.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "password_fixtures.h"
#include "picture.h"
#include "saver_run.h"
#include "screen_text.h"
#include "temp_dir.h"

namespace {

using testing_support::kSecretHash;
using testing_support::kSecretPlain;
using testing_support::Picture;
using testing_support::SaverRun;

// The host's exit code when the timeout ends the run: the saver was still going. A saver ended by
// input or by the right password returns 0.
constexpr int kHostTimeoutExit = 124;
// A green far from the dialogs' white, grey and blue, so a pixel can be told to be picture or
// prompt by its colour alone.
constexpr std::uint32_t kPictureColour = 0x00C800;
constexpr testing_support::TextFont kDialogFont{"MS Sans Serif", -11};
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kGreyInk = RGB(128, 128, 128);
constexpr COLORREF kPaper = RGB(255, 255, 255);

// A default box has no area and counts as empty. The test looks at the width alone, which is
// enough because Bounds sets all four sides together.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
    bool empty() const { return right <= left; }
};

bool IsDialogColour(std::uint32_t c) { return c == 0xFFFFFF || c == 0xC0C0C0 || c == 0x000080; }
constexpr std::uint32_t kActiveCaption = 0x000080;

// The smallest box around the pixels of `within` that `belongs` accepts, or an empty one if there
// are none. `within` must lie inside the picture, as nothing is clipped here.
Box Bounds(const Picture& shot, const Box& within, bool (*belongs)(std::uint32_t)) {
    // Starts inside out, with left at the right edge and top at the bottom, so the first match
    // sets all four sides. A lone match at (5, 7) gives 5, 7, 6, 8, the last two being excluded.
    Box box{within.right, within.bottom, within.left, within.top};
    for (int y = within.top; y < within.bottom; ++y) {
        for (int x = within.left; x < within.right; ++x) {
            if (!belongs(shot.at(x, y))) continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
        }
    }
    // Without a match the box is still inside out; callers get plain zeros instead.
    return box.empty() ? Box{} : box;
}

// The active dialog and what lies under it: where the dialogs' own colours
// (white, light grey, the active caption's blue) show below and beside the
// active caption, which neither the picture nor the banner has.
Box DialogArea(const Picture& shot) {
    Box caption = Bounds(shot, {0, 0, shot.width, shot.height}, [](std::uint32_t c) { return c == kActiveCaption; });
    // No active caption means that no dialog is open, and the tests use the empty box as that
    // answer.
    if (caption.empty()) return {};
    // The caption lies inside the dialog's frame, so the search is widened by 8 pixels to the
    // left, right and top. It runs down to the bottom of the screen because the caption doesn't
    // tell the dialog's height. A caption from 200 to 440 with its top at 180 is searched from 192
    // to 448, from row 172 down.
    constexpr int kFrame = 8;
    Box around{std::max(0, caption.left - kFrame), std::max(0, caption.top - kFrame),
               std::min(shot.width, caption.right + kFrame), shot.height};
    return Bounds(shot, around, IsDialogColour);
}

// Finds text on white paper only. The prompt's buttons have grey paper and need a FindText call of
// their own.
bool Shows(const Picture& shot, const std::string& text, COLORREF ink = kInk) {
    return testing_support::FindText(shot, text, kDialogFont, ink, kPaper).has_value();
}

// The system menu is open with its Close item greyed (its key's name is
// drawn grey).
bool ShowsGreyedClose(const Picture& shot) {
    constexpr testing_support::TextFont kMenuFont{"System", 16, true};
    return testing_support::FindText(shot, "Alt+F4", kMenuFont, kGreyInk, kPaper).has_value();
}

// Counts with a tolerance of 48, so greens slightly off the picture's colour count too;
// ColourNear's answer adds 0 or 1.
int PicturePixelsIn(const Picture& shot, const Box& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += testing_support::ColourNear(shot.at(x, y), kPictureColour, 48);
    }
    return count;
}

class PasswordLockTest : public ::testing::Test {
protected:
    void SetUp() override { Lock(run_, 1); }

    // Static and given the run, so that tests which need several runs can prepare their own in the
    // same way. It stores no password: each test chooses one or goes without.
    static void Lock(SaverRun& run, int protectedFlag) {
        run.Set("PWProtected", protectedFlag);
        run.Set("Intro", 0);
        run.AddPicture("green.jpg", kPictureColour);
        run.ShowPicture("green.jpg");
    }

    // Reads a snapshot that the script took, so it has to follow the run. A missing one fails the
    // test but still returns an empty picture, and the remaining checks go on.
    Picture Shot(const std::string& name) {
        Picture shot;
        std::string error;
        EXPECT_TRUE(run_.Snapshot(name, &shot, &error)) << name << ": " << error << "\n" << run_.Log();
        return shot;
    }

    // Runs until the timeout; the exit code, and control.ini is as it was.
    std::optional<int> RunKeepingSettings(double timeout) {
        // Taken after the test has made its settings, so a difference later can only come from the
        // run.
        std::string before = run_.ControlIni();
        std::optional<int> exitCode = run_.Run("/s", timeout);
        EXPECT_EQ(before, run_.ControlIni()) << "the saver changed control.ini";
        return exitCode;
    }

    SaverRun run_;
};

// A prompt would stay until its timeout: nothing types a password.
TEST_F(PasswordLockTest, WithTheLockOffTheFirstInputEnds) {
    // Overrides the flag SetUp has set. A password is stored all the same, so it is the flag that
    // lets the key end the saver.
    run_.Set("PWProtected", 0);
    run_.SetPassword(kSecretHash);
    run_.At(1, "key A");
    EXPECT_EQ(0, RunKeepingSettings(10)) << run_.Log();
}

// Either stored form of the password unlocks, typed in any letter case.
TEST_F(PasswordLockTest, AKeyOpensTheCentredPromptAndThePasswordEndsTheSaver) {
    for (const char* stored : {kSecretHash, kSecretPlain}) {
        SaverRun run;
        Lock(run, 1);
        run.SetPassword(stored);
        // The password is typed with its letter case turned round, so a comparison that minds the
        // case would fail.
        run.AtEach({"key A", "snapshot prompt", "type sECRET", "key RETURN"});
        std::string before = run.ControlIni();
        EXPECT_EQ(0, run.Run("/s", 10)) << stored << "\n" << run.Log();
        EXPECT_EQ(before, run.ControlIni());
        Picture prompt;
        ASSERT_TRUE(run.Snapshot("prompt", &prompt));
        Box box = DialogArea(prompt);
        // The middle of a 640 by 480 screen, give or take one pixel, because halving an odd sum
        // rounds down: edges 199 and 440 give 319.
        EXPECT_NEAR(320, (box.left + box.right) / 2, 1) << box.left << "-" << box.right;
        EXPECT_NEAR(240, (box.top + box.bottom) / 2, 1) << box.top << "-" << box.bottom;
        EXPECT_TRUE(Shows(prompt, "Password:"));
    }
}

TEST_F(PasswordLockTest, AWrongPasswordIsToldAndTheNextInputOpensAFreshPrompt) {
    run_.SetPassword(kSecretHash);
    // The first Return submits the wrong word and the second closes the message box. Key B then
    // has to open a new prompt for the right password.
    run_.AtEach({"key A", "type Secrets", "key RETURN", "snapshot box", "key RETURN", "snapshot after", "key B",
                 "snapshot fresh", "type Secret", "key RETURN"});
    EXPECT_EQ(0, RunKeepingSettings(10)) << run_.Log();
    EXPECT_TRUE(Shows(Shot("box"), "Incorrect password;"));
    EXPECT_TRUE(DialogArea(Shot("after")).empty()) << "the box's OK closes the prompt too";
    Picture fresh = Shot("fresh");
    EXPECT_TRUE(Shows(fresh, "Password:"));
    EXPECT_FALSE(Shows(fresh, "*")) << "the new prompt holds no text";
}

TEST_F(PasswordLockTest, AlternativesThatLeaveTheSaverRunning) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;  // after the key that opens the prompt
        // Whether the prompt is still up after the keys. The saver itself must go on running in
        // either case.
        bool promptStays;
    };
    const Case cases[] = {
        {"Esc", {"key ESCAPE"}, false},
        {"Cancel by keyboard", {"key TAB", "key TAB", "key SPACE"}, false},
        {"Alt+F4", {"key ALT+F4"}, true},
        {"F1", {"key F1"}, true},
        {"the greyed Close", {"key ALT+SPACE", "snapshot menu", "key C", "key ESCAPE"}, true},
    };
    for (const Case& c : cases) {
        SaverRun run;
        Lock(run, 1);
        run.SetPassword(kSecretHash);
        testing_support::TempDir trace;
        // Requests to the help viewer are logged in this directory, so an empty requests.log shows
        // that no key, F1 included, asked for help.
        run.AddEnvironment("HELP_VIEWER_TRACE=" + trace.path());
        std::vector<std::string> actions = {"key A"};
        actions.insert(actions.end(), c.keys.begin(), c.keys.end());
        actions.push_back("snapshot then");
        double at = run.AtEach(actions);
        std::string before = run.ControlIni();
        // One second more than the time AtEach returns, so the timeout comes after the last
        // snapshot.
        EXPECT_EQ(kHostTimeoutExit, run.Run("/s", at + 1)) << c.name << "\n" << run.Log();
        EXPECT_EQ(before, run.ControlIni()) << c.name;
        Picture then;
        ASSERT_TRUE(run.Snapshot("then", &then)) << c.name;
        EXPECT_EQ(c.promptStays, Shows(then, "Password:")) << c.name;
        EXPECT_EQ("", testing_support::ReadFile(trace.file("requests.log"))) << c.name << ": help was asked for";
        Picture menu;
        // Only the case of the greyed Close takes this snapshot; for the others it can't be read
        // and there is nothing to check.
        if (run.Snapshot("menu", &menu)) {
            EXPECT_TRUE(ShowsGreyedClose(menu)) << c.name;
        }
    }
}

TEST_F(PasswordLockTest, ClickingCancelEndsThePrompt) {
    // A first run just to find the button. The second has the same settings, so its prompt is in
    // the same place.
    SaverRun look;
    Lock(look, 1);
    ASSERT_EQ(kHostTimeoutExit, look.Run("/s", look.AtEach({"key A", "snapshot prompt"}))) << look.Log();
    Picture prompt;
    ASSERT_TRUE(look.Snapshot("prompt", &prompt));
    auto cancel = testing_support::FindText(prompt, "Cancel", kDialogFont, kInk, RGB(192, 192, 192));
    ASSERT_TRUE(cancel) << "no Cancel button";

    // FindText gives the upper left corner of the text, and 4 pixels further right and down is on
    // the word itself: a find at 300, 260 is clicked at 304, 264.
    std::string click = "click " + std::to_string(cancel->x + 4) + " " + std::to_string(cancel->y + 4);
    EXPECT_EQ(kHostTimeoutExit, RunKeepingSettings(run_.AtEach({"key A", click, "snapshot then"}))) << run_.Log();
    EXPECT_FALSE(Shows(Shot("then"), "Password:"));
}

// The x typed before the last of twenty characters is refused; were it
// taken, the first twenty characters would end in it.
TEST_F(PasswordLockTest, ATwentyFirstCharacterCannotBeTyped) {
    run_.SetPassword(testing_support::kTwentyPlain);
    // The caret goes back by one before the x because an x at the very end could be cut off
    // unnoticed, and the test would pass either way.
    run_.AtEach({"key A", std::string("type ") + testing_support::kTwentyTyped, "key LEFT", "type x", "key RETURN"});
    EXPECT_EQ(0, RunKeepingSettings(10)) << run_.Log();
}

TEST_F(PasswordLockTest, WithoutAStoredPasswordOnlyAnEmptyEntryMatches) {
    // The x is refused and its box closed; key B then opens a second prompt, where Return alone
    // submits an empty entry and ends the saver.
    run_.AtEach({"key A", "type x", "key RETURN", "snapshot box", "key RETURN", "key B", "key RETURN"});
    EXPECT_EQ(0, RunKeepingSettings(10)) << run_.Log();
    EXPECT_TRUE(Shows(Shot("box"), "Incorrect password;"));
}

TEST_F(PasswordLockTest, ThePictureFloatsUnderThePromptAndNeverOverIt) {
    run_.SetPassword(kSecretHash);
    run_.AtEach({"key A", "snapshot first", "snapshot second"}, 1, 1);
    EXPECT_EQ(kHostTimeoutExit, RunKeepingSettings(4)) << run_.Log();
    Picture first = Shot("first");
    Picture second = Shot("second");
    Box prompt = DialogArea(first);
    // An empty box would hold no picture pixels, and the two checks for zero below would pass
    // without a prompt.
    ASSERT_FALSE(prompt.empty());
    Box whole{0, 0, first.width, first.height};
    // The picture has to be visible somewhere, or its absence from the prompt would prove nothing.
    EXPECT_GT(PicturePixelsIn(first, whole), 0);
    EXPECT_EQ(0, PicturePixelsIn(first, prompt));
    EXPECT_EQ(0, PicturePixelsIn(second, prompt));
    // Both start true, and one differing pixel clears the flag of its region. The prompt's box
    // from the first snapshot serves for both, so a prompt that moved would show as a change too.
    bool promptSame = true, screenSame = true;
    for (int y = 0; y < first.height; ++y) {
        for (int x = 0; x < first.width; ++x) {
            bool inPrompt = x >= prompt.left && x < prompt.right && y >= prompt.top && y < prompt.bottom;
            bool same = first.at(x, y) == second.at(x, y);
            if (inPrompt) promptSame = promptSame && same;
            if (!inPrompt) screenSame = screenSame && same;
        }
    }
    EXPECT_TRUE(promptSame) << "the prompt changed while the picture moved";
    EXPECT_FALSE(screenSame) << "the picture stood still under the prompt";
}

}  // namespace
