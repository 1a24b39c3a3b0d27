// MessageBox: each set's buttons and results from the keyboard, the default
// button, Esc, the owner disabled and the focus given back, the message
// filter's code, the caption, and the classic layout.
#include <set>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "platform/system.h"

namespace dialog_tests {
namespace {

// Runs MessageBox with its keys sent beforehand, since the call does not return until the box has
// been answered, and checks the button it returns. A table of styles and keys drives one
// parameterised test. The remaining tests hook Watcher into the message filter, where it runs
// inside the box's own loop and copies what it finds into the shared `seen`. The tests read that
// copy after MessageBox has returned.
struct BoxRow {
    const char* name;
    UINT style;
    const char* keys;
    INT16 result;
};

// Googletest finds this by argument-dependent lookup and prints the row's name in its messages, so
// it has to stay in the namespace of BoxRow.
void PrintTo(const BoxRow& row, std::ostream* out) { *out << row.name; }

// Where Esc is expected to be ignored, a second key follows to answer the box. In "ESCAPE RETURN"
// the result IDYES shows that Esc did not end it and that Enter then chose the default.
const BoxRow kRows[] = {
    {"OkByEnter", MB_OK, "RETURN", IDOK},
    {"OkAloneByEscape", MB_OK, "ESCAPE", IDOK},
    {"OkCancelByEscape", MB_OKCANCEL, "ESCAPE", IDCANCEL},
    {"OkCancelTabThenEnter", MB_OKCANCEL, "TAB RETURN", IDCANCEL},
    {"YesNoIgnoresEscape", MB_YESNO, "ESCAPE RETURN", IDYES},
    {"YesNoByMnemonic", MB_YESNO, "N", IDNO},
    {"YesNoByAltMnemonic", MB_YESNO | MB_ICONQUESTION, "ALT+N", IDNO},
    {"YesNoCancelByEscape", MB_YESNOCANCEL, "ESCAPE", IDCANCEL},
    {"YesNoCancelThirdDefault", MB_YESNOCANCEL | MB_DEFBUTTON3, "RETURN", IDCANCEL},
    {"RetryCancelByEnter", MB_RETRYCANCEL | MB_ICONEXCLAMATION, "RETURN", IDRETRY},
    {"AbortRetryIgnoreSecondDefault", MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, "RETURN", IDRETRY},
    {"AbortRetryIgnoreByMnemonic", MB_ABORTRETRYIGNORE | MB_ICONHAND, "I", IDIGNORE},
    {"AbortRetryIgnoreIgnoresEscape", MB_ABORTRETRYIGNORE, "ESCAPE A", IDABORT},
    {"DefaultButtonPastTheSetIsTheLast", MB_OKCANCEL | MB_DEFBUTTON3, "RETURN", IDCANCEL},
};

class MessageBoxRowTest : public DialogTest, public ::testing::WithParamInterface<BoxRow> {};

TEST_P(MessageBoxRowTest, AnsweredFromTheKeyboard) {
    PressKeys(GetParam().keys);
    EXPECT_EQ(GetParam().result, MessageBox(HWND(), "Text", "Caption", GetParam().style));
}

INSTANTIATE_TEST_SUITE_P(Sets, MessageBoxRowTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// What the message filter sees while a box runs.
struct Seen {
    // A set, as the loop passes the same code again for each message.
    std::set<INT16> codes;
    // Null until a message for a window arrives; after that it also marks the snapshot as taken.
    HWND box;
    std::string caption;
    RECT frame{};
    // Starts as TRUE, so a test that expects FALSE also fails when the snapshot was never taken.
    BOOL ownerEnabled = TRUE;
    // Filled in by the test before it opens the box, as Watcher has no other way to learn the
    // owner.
    HWND owner;
    std::vector<RECT> parts;  // each control's window rectangle
};
// Global because a hook procedure gets no pointer to data of its caller.
Seen seen;

// Notes the code of each message, but takes the snapshot of the box just once, at the first
// message that has a window. It returns 0 throughout, so that the box still gets its messages.
LRESULT Watcher(INT16 code, WPARAM, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    seen.codes.insert(code);
    if (seen.box || !msg->hwnd) return 0;
    // The message may be for a button inside the box, so the loop climbs from child to parent
    // until it reaches a window that is not a child.
    HWND box = msg->hwnd;
    while (GetWindowLong(box, GWL_STYLE) & WS_CHILD) box = GetParent(box);
    seen.box = box;
    seen.caption = TextOf(box);
    GetWindowRect(box, &seen.frame);
    seen.ownerEnabled = IsWindowEnabled(seen.owner);
    // Walks the controls in z-order, which gives the tests their fixed places in `parts`: icon if
    // there is one, text, then the buttons from left to right.
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(c, &r);
        seen.parts.push_back(r);
    }
    return 0;
}

class MessageBoxTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Cleared before the hook goes in, so that nothing from an earlier test passes for this
        // box.
        seen = Seen{};
        SetWindowsHook(WH_MSGFILTER, Watcher);
    }
    void TearDown() override {
        UnhookWindowsHook(WH_MSGFILTER, Watcher);
        DialogTest::TearDown();
    }
};

TEST_F(MessageBoxTest, TheOwnerIsDisabledWhileOpenAndTheFocusComesBack) {
    seen.owner =
        CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, HWND(), HMENU(), HINSTANCE(), nullptr);
    HWND field = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 20, seen.owner, HMENU(5),
                                HINSTANCE(), nullptr);
    // The field must have the focus before the box opens, or there would be nothing to give back.
    SetFocus(field);
    Press(VK_RETURN, '\r');
    EXPECT_EQ(IDOK, MessageBox(seen.owner, "Text", "Caption", MB_OK));
    EXPECT_FALSE(seen.ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(seen.owner));
    EXPECT_EQ(field, GetFocus());
    EXPECT_EQ(seen.owner, GetActiveWindow());
}

TEST_F(MessageBoxTest, ItsLoopFiltersWithTheMessageBoxCode) {
    Press(VK_RETURN, '\r');
    MessageBox(HWND(), "Text", "Caption", MB_OK);
    // Compares the whole set, so any other code seen during the loop fails the test as well.
    EXPECT_EQ(std::set<INT16>{MSGF_MESSAGEBOX}, seen.codes);
}

TEST_F(MessageBoxTest, AnEmptyCaptionIsError) {
    // The cast gives both elements the type const char*; a bare nullptr would stop the list's type
    // from being deduced.
    for (const char* caption : {"", static_cast<const char*>(nullptr)}) {
        // Makes Watcher take a new snapshot. Without it the second round would check the first
        // box's caption again.
        seen.box = HWND();
        Press(VK_RETURN, '\r');
        MessageBox(HWND(), "Text", caption, MB_OK);
        EXPECT_EQ("Error", seen.caption);
    }
}

TEST_F(MessageBoxTest, CentredWithTheIconLeftAndTheButtonsCentredBelow) {
    Press(VK_RETURN, '\r');
    MessageBox(HWND(), "First line\nand a second, longer line", "Caption", MB_YESNO | MB_ICONQUESTION);
    const RECT& f = seen.frame;
    // For a centred box left + right equals the screen's width. An odd remainder costs 1: a box
    // 201 wide on a screen of 640 runs from 219 to 420, which adds up to 639.
    EXPECT_LE(std::abs((f.left + f.right) - GetSystemMetrics(SM_CXSCREEN)), 1);
    EXPECT_LE(std::abs((f.top + f.bottom) - GetSystemMetrics(SM_CYSCREEN)), 1);
    // An ASSERT, because the lines below index these four parts.
    ASSERT_EQ(4u, seen.parts.size()) << "icon, text, Yes, No";
    const RECT& icon = seen.parts[0];
    const RECT& text = seen.parts[1];
    const RECT& yes = seen.parts[2];
    const RECT& no = seen.parts[3];
    EXPECT_EQ(32, icon.right - icon.left);
    EXPECT_LT(icon.right, text.left);
    EXPECT_GE(yes.top, std::max(icon.bottom, text.bottom));
    EXPECT_EQ(yes.top, no.top);
    EXPECT_LE(std::abs((yes.left - f.left) - (f.right - no.right)), 1) << "the row of buttons is centred";
    EXPECT_GE(text.bottom - text.top, 2 * 13) << "two lines";
}

TEST_F(MessageBoxTest, ALongTextIsWrappedToFitTheScreen) {
    Press(VK_RETURN, '\r');
    std::string text;
    // 40 * 5 = 200 characters without a line break, so more than one line can only come from
    // wrapping.
    for (int i = 0; i < 40; ++i) text += "word ";
    MessageBox(HWND(), text.c_str(), "Caption", MB_OK);
    EXPECT_GE(seen.frame.left, 0);
    EXPECT_LE(seen.frame.right, GetSystemMetrics(SM_CXSCREEN));
    // The box has no icon, so the text is the first part.
    const RECT& shown = seen.parts[0];
    EXPECT_GT(shown.bottom - shown.top, 2 * 13) << "several lines";
}

}  // namespace
}  // namespace dialog_tests
