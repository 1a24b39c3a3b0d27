// The change-password dialog on its own (change_password_program), headless
// on the simulated clock: its two layouts, its failure boxes, what it stores
// at OK and what Cancel leaves, and help from it.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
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
using testing_support::kTwentyPlain;
using testing_support::kTwentyTyped;
using testing_support::Picture;
using testing_support::SaverRun;

constexpr int kStored = 1;
constexpr int kCancelled = 0;
constexpr testing_support::TextFont kDialogFont{"MS Sans Serif", -11};
constexpr testing_support::TextFont kBoxFont{"System", 16, true};
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kGreyInk = RGB(128, 128, 128);
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kButtonFace = RGB(192, 192, 192);

// The rows' labels without their underlined mnemonic letter.
constexpr char kOldLabel[] = "ld Password:";
constexpr char kNewLabel[] = "ew Password:";
constexpr char kRetypeLabel[] = "etype New Password:";

// A default SaverRun starts the saver itself, as SaverAccepts does; this path makes it start the
// dialog's program instead.
SaverRun DialogRun() { return SaverRun(std::string(QJ_BINARY_DIR) + "/change_password_program"); }

// The colours are part of the match, so the same label tells two states apart: black ink for an
// enabled control, grey for a disabled one. Text on a button needs kButtonFace as its paper.
bool Shows(const Picture& shot, const std::string& text, COLORREF ink = kInk, COLORREF paper = kPaper) {
    return testing_support::FindText(shot, text, kDialogFont, ink, paper).has_value();
}

// Message boxes use another font than the dialog, so text of the dialog behind the box is not
// mistaken for the box's own. Part of a message is enough for a match.
bool BoxSays(const Picture& shot, const std::string& text) {
    return testing_support::FindText(shot, text, kBoxFont, kInk, kPaper).has_value();
}

class ChangePasswordTest : public ::testing::Test {
protected:
    // A missing snapshot is recorded as a failure with the run's log, but the test goes on with an
    // empty Picture, because a fatal assertion cannot be used in a function that returns a value.
    Picture Shot(const SaverRun& run, const std::string& name) {
        Picture shot;
        std::string error;
        EXPECT_TRUE(run.Snapshot(name, &shot, &error)) << name << ": " << error << "\n" << run.Log();
        return shot;
    }

    // Runs the dialog with these actions; its exit code.
    std::optional<int> Run(SaverRun& run, const std::vector<std::string>& actions) {
        // The time limit follows from the schedule: five seconds beyond the time AtEach returns
        // for these actions.
        double end = run.AtEach(actions);
        return run.Run("", end + 5);
    }

    // Whether a saver with the lock on and the stored password of `from`
    // ends when `typed` is entered at its prompt.
    static bool SaverAccepts(const SaverRun& from, const std::string& typed) {
        // A fresh run with settings of its own, so the run under test is only read. The key at 1
        // brings up the prompt, the text follows at 2 and Return at 3. Exit code 0 means the saver
        // ended; a refused password leaves it running into the limit of 6, which gives another
        // code.
        SaverRun saver;
        saver.Set("PWProtected", 1);
        saver.Set("Intro", 0);
        if (auto stored = from.StoredPassword()) saver.SetPassword(*stored);
        saver.At(1, "key A");
        if (!typed.empty()) saver.At(2, "type " + typed);
        saver.At(3, "key RETURN");
        return saver.Run("/s", 6) == 0;
    }
};

TEST_F(ChangePasswordTest, TheSetLayoutTakesOkOnlyOnceTheNewEditHoldsText) {
    SaverRun run = DialogRun();
    run.Set("Intro", 0);  // a settings file to compare
    std::string before = run.ControlIni();
    // Nothing is typed, so the New edit is empty and OK disabled when Return arrives; the dialog
    // then ends as cancelled.
    EXPECT_EQ(kCancelled, Run(run, {"snapshot open", "key RETURN"})) << run.Log();
    EXPECT_EQ(before, run.ControlIni()) << "Enter meant Cancel";
    Picture open = Shot(run, "open");
    EXPECT_TRUE(Shows(open, kOldLabel, kGreyInk)) << "the Old row is disabled";
    EXPECT_TRUE(Shows(open, kNewLabel));
    EXPECT_TRUE(Shows(open, kRetypeLabel));
    EXPECT_TRUE(Shows(open, "OK", kGreyInk, kButtonFace)) << "OK is disabled";
}

// Two runs store the same password, Retype differing in letter case: two
// different hashes, each unlocking the saver in any letter case.
TEST_F(ChangePasswordTest, ANewPasswordIsStoredAsASaltedHash) {
    std::string first;
    for (int i = 0; i < 2; ++i) {
        SaverRun run = DialogRun();
        // The first snapshot comes before Tab, while Retype is still empty: text in the New edit
        // alone enables OK, and whether the two agree is checked only at OK.
        EXPECT_EQ(kStored, Run(run, {"type Summer", "snapshot typed", "key TAB", "type SUMMER", "key RETURN"}))
            << run.Log();
        EXPECT_TRUE(Shows(Shot(run, "typed"), "OK", kInk, kButtonFace)) << "OK is enabled";
        // A run that stored nothing counts as an empty password; the next check turns that into a
        // blank, which differs from '$' and fails.
        std::string stored = run.StoredPassword().value_or("");
        EXPECT_EQ('$', stored.empty() ? ' ' : stored[0]) << stored;
        EXPECT_EQ(std::string::npos, stored.find("SUMMER")) << stored;
        if (i == 0) {
            first = stored;
        } else {
            EXPECT_NE(first, stored);
        }
        EXPECT_TRUE(SaverAccepts(run, "sUMMER"));
        EXPECT_FALSE(SaverAccepts(run, "Winter"));
    }
}

TEST_F(ChangePasswordTest, TheChangeLayoutOpensTheNewRowsWhileTheOldEditHoldsText) {
    SaverRun run = DialogRun();
    // A stored password is what opens the dialog in its change layout. Without one, as in the
    // tests above, the Old row is disabled.
    run.SetPassword(kSecretHash);
    // Two Shift+Tabs lead from Retype back to Old. Tabbing into an edit selects its text, so a
    // single Backspace removes all six characters of "secret". The password is then entered in
    // capitals, which must match as well, and Return goes straight to OK without touching the New
    // rows again.
    EXPECT_EQ(kStored, Run(run, {"snapshot open", "type secret", "snapshot old typed", "key TAB", "type n1", "key TAB",
                                 "type n1", "key SHIFT+TAB", "key SHIFT+TAB", "key BACK", "snapshot old cleared",
                                 "type SECRET", "key RETURN"}))
        << run.Log();
    Picture open = Shot(run, "open");
    EXPECT_TRUE(Shows(open, kOldLabel));
    EXPECT_TRUE(Shows(open, kNewLabel, kGreyInk));
    EXPECT_TRUE(Shows(open, kRetypeLabel, kGreyInk));
    // Unlike in the set layout, OK is enabled from the start: empty New edits are a valid request
    // here, the one that clears the password.
    EXPECT_TRUE(Shows(open, "OK", kInk, kButtonFace));
    EXPECT_TRUE(Shows(Shot(run, "old typed"), kNewLabel));
    Picture cleared = Shot(run, "old cleared");
    EXPECT_TRUE(Shows(cleared, kNewLabel, kGreyInk));
    // Each typed character shows as an asterisk, so "n1" appears as two, in grey because its row
    // is disabled.
    EXPECT_TRUE(Shows(cleared, "**", kGreyInk)) << "the New rows keep their text";
    // The kept text is what OK stored.
    EXPECT_TRUE(SaverAccepts(run, "N1"));
    EXPECT_FALSE(SaverAccepts(run, "secret"));
}

TEST_F(ChangePasswordTest, AWrongOldPasswordIsToldAndEmptiesTheThreeEdits) {
    for (const char* old : {"wrong", ""}) {
        SaverRun run = DialogRun();
        run.SetPassword(kSecretHash);
        std::string before = run.ControlIni();
        // With the Old edit empty the New rows are disabled: Enter at once.
        std::vector<std::string> actions;
        if (*old) actions = {std::string("type ") + old, "key TAB", "type n1", "key TAB", "type n1"};
        // The first Return presses OK and raises the box, the second closes the box, and Escape
        // cancels the dialog that is still open. Hence the exit code is kCancelled although OK was
        // tried.
        actions.insert(actions.end(), {"key RETURN", "snapshot box", "key RETURN", "snapshot after", "key ESCAPE"});
        EXPECT_EQ(kCancelled, Run(run, actions)) << old << "\n" << run.Log();
        EXPECT_EQ(before, run.ControlIni());
        EXPECT_TRUE(BoxSays(Shot(run, "box"), "The value for Old Password is not correct.")) << old;
        Picture after = Shot(run, "after");
        // Both inks have to be searched: text left in the Old edit would show in black, text left
        // in the New rows in grey, since an empty Old edit disables them.
        EXPECT_FALSE(Shows(after, "*")) << old << ": an edit kept its text";
        EXPECT_FALSE(Shows(after, "*", kGreyInk)) << old << ": an edit kept its text";
        EXPECT_TRUE(Shows(after, kNewLabel, kGreyInk)) << old;
    }
}

TEST_F(ChangePasswordTest, AMismatchIsToldAndEmptiesTheNewEdits) {
    SaverRun run = DialogRun();
    // After the box is closed "xy" is typed without any Tab, so it reaches the New edit only if
    // the dialog put the focus there.
    EXPECT_EQ(kStored, Run(run, {"type abc", "key TAB", "type abd", "key RETURN", "snapshot box", "key RETURN",
                                 "snapshot after", "type xy", "key TAB", "type xy", "key RETURN"}))
        << run.Log();
    EXPECT_TRUE(BoxSays(Shot(run, "box"), "The values for New Password and Retype New Password"));
    EXPECT_FALSE(Shows(Shot(run, "after"), "*"));
    // The focus went back to the New edit.
    EXPECT_TRUE(SaverAccepts(run, "xy"));
}

TEST_F(ChangePasswordTest, TheOldPasswordWithEmptyNewEditsClearsThePassword) {
    SaverRun run = DialogRun();
    run.SetPassword(kSecretHash);
    EXPECT_EQ(kStored, Run(run, {"type Secret", "key RETURN"})) << run.Log();
    // The entry must be present and empty; a missing entry would be an optional without a value
    // and would not compare equal.
    EXPECT_EQ(std::optional<std::string>(""), run.StoredPassword());
    EXPECT_TRUE(SaverAccepts(run, ""));
    EXPECT_FALSE(SaverAccepts(run, "Secret"));
}

TEST_F(ChangePasswordTest, CancelLeavesTheSettingsFileByteForByte) {
    // The comment line, the blanks around an equals sign and the foreign section are details that
    // rewriting the file could easily change, so comparing the whole text notices even a
    // harmless-looking write.
    const std::string file =
        "; kept as it is\r\n[ScreenSaver.Quillomere]\r\nPWProtected=1\r\n\r\n[ScreenSaver]\r\nPassword=" +
        std::string(kSecretHash) + "\r\n[Other]\r\nKey = value\r\n";
    for (const char* cancel : {"key ESCAPE", "key TAB"}) {
        SaverRun run = DialogRun();
        testing_support::WriteFile(run.WindowsDir() + "/control.ini", file);
        // The old password is right and the new ones agree, so OK would have stored them; only the
        // way out keeps the file unchanged.
        std::vector<std::string> actions = {"type secret", "key TAB", "type new", "key TAB", "type new", cancel};
        // Tab from Retype reaches OK, then Cancel, which Space presses.
        if (std::string(cancel) == "key TAB") actions.insert(actions.end(), {"key TAB", "key SPACE"});
        EXPECT_EQ(kCancelled, Run(run, actions)) << cancel << "\n" << run.Log();
        EXPECT_EQ(file, run.ControlIni()) << cancel;
    }
}

// An x typed before the last of twenty characters is refused in each edit;
// were it taken, the first twenty characters would end in it.
TEST_F(ChangePasswordTest, EachEditTakesTwentyCharacters) {
    const std::string twenty = std::string("type ") + kTwentyTyped;
    const std::vector<std::string> overtyped = {twenty, "key LEFT", "type x"};
    // Just one of the two new edits gets the x in each pass. With withX = 1, New receives the
    // twenty characters, Left and x, while Retype receives the plain twenty. If the x were taken
    // the two would differ and the dialog would not end with kStored. The Old edit is overtyped in
    // both passes, where a taken x would make the old password wrong.
    for (int withX : {1, 2}) {  // the New or the Retype edit
        SaverRun run = DialogRun();
        run.SetPassword(kTwentyPlain);
        std::vector<std::string> actions = overtyped;
        for (int edit : {1, 2}) {
            actions.push_back("key TAB");
            if (edit == withX) {
                actions.insert(actions.end(), overtyped.begin(), overtyped.end());
            } else {
                actions.push_back(twenty);
            }
        }
        actions.push_back("key RETURN");
        EXPECT_EQ(kStored, Run(run, actions)) << "x in edit " << withX << "\n" << run.Log();
    }
}

// control.ini is a folder: nothing can be stored, which is told, and the
// dialog stays open.
TEST_F(ChangePasswordTest, APasswordThatCannotBeStoredIsToldAndTheDialogStays) {
    SaverRun run = DialogRun();
    std::filesystem::create_directory(run.WindowsDir() + "/control.ini");
    // Return closes the failure box and Escape then needs an open dialog to cancel; kCancelled
    // shows that the failed store did not end it.
    EXPECT_EQ(kCancelled, Run(run, {"type abc", "key TAB", "type abc", "key RETURN", "snapshot box", "key RETURN",
                                    "snapshot after", "key ESCAPE"}))
        << run.Log();
    EXPECT_TRUE(BoxSays(Shot(run, "box"), "The password could not be stored."));
    EXPECT_TRUE(Shows(Shot(run, "after"), kNewLabel)) << "the dialog closed";
}

TEST_F(ChangePasswordTest, F1AsksForItsHelpAndClosingQuitsIt) {
    SaverRun run = DialogRun();
    testing_support::TempDir trace;
    // The help viewer is a separate process, so the test learns of its requests through a log in
    // this directory, read after the dialog has ended.
    run.AddEnvironment("HELP_VIEWER_TRACE=" + trace.path());
    EXPECT_EQ(kCancelled, Run(run, {"key F1", "key ESCAPE"})) << run.Log();
    std::string log = testing_support::ReadFile(trace.file("requests.log"));
    std::string book = std::string(QJ_BINARY_DIR) + "/change_password_program.help";
    EXPECT_NE(std::string::npos, log.find("request context 9000 " + book)) << log;
    EXPECT_NE(std::string::npos, log.find("request quit")) << log;
    // A process id follows each "started ": for "started 4711", at + 8 skips the word and its
    // blank, and std::stol reads 4711 and stops at the first non-digit. Killing these processes
    // keeps them from outliving the test.
    for (std::size_t at = log.find("started "); at != std::string::npos; at = log.find("started ", at + 1))
        kill(pid_t(std::stol(log.substr(at + 8))), SIGKILL);
}

}  // namespace
