// The single-line edit as a table: what typing, the editing keys and the
// selection make of its text, and the notifications of each change; then
// password masking on the screen against the real text.
#include <functional>
#include <string>

#include "control_fixture.h"
#include "platform/host_screen.h"

namespace dialog_tests {
namespace {

using T = ControlTest;

std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += (out.empty() ? "" : " ") + part;
    return out;
}

const std::string kChange = "100:EN_UPDATE 100:EN_CHANGE";
const std::string kRefused = "100:EN_MAXTEXT";

// A 25 dialog-unit edit with its border: 38 pixels at 6 pixels a unit's four.
constexpr INT16 kNarrow = 38;

struct EditCase {
    const char* name;
    DWORD style;
    INT16 width;  // of the whole control, border included
    const char* initial;
    std::function<void(HWND)> act;
    std::string text;
    std::string notes;
};

const EditCase kCases[] = {
    {"LimitTwentyRefusesTheTwentyFirst", 0, 200, "",
     [](HWND edit) {
         SendMessage(edit, EM_LIMITTEXT, 20, 0);
         T::TypeNow("abcdefghijklmnopqrstu");
     },
     "abcdefghijklmnopqrst", Repeat(kChange, 20) + " " + kRefused},
    {"NarrowWithoutScrollingTakesWhatFits", 0, kNarrow, "", [](HWND) { T::TypeNow("1234567"); }, "12345",
     Repeat(kChange, 5) + " " + kRefused + " " + kRefused},
    {"NarrowWithScrollingTakesAll", ES_AUTOHSCROLL, kNarrow, "", [](HWND) { T::TypeNow("1234567"); }, "1234567",
     Repeat(kChange, 7)},
    {"ReadOnlyRefusesChanges", ES_READONLY, 200, "fixed",
     [](HWND) {
         T::TypeNow("x");
         T::Key(VK_BACK, '\b');
         T::Key(VK_HOME);
         T::Key(VK_DELETE);
     },
     "fixed", ""},
    {"TypingReplacesTheSelection", 0, 200, "hello",
     [](HWND edit) {
         SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(1, 4));
         T::TypeNow("a");
     },
     "hao", kChange},
    {"ShiftArrowsSelect", 0, 200, "hello",
     [](HWND) {
         T::Key(VK_END);
         T::KeyWith(VK_SHIFT, VK_LEFT);
         T::KeyWith(VK_SHIFT, VK_LEFT);
         T::TypeNow("p!");
     },
     "help!", Repeat(kChange, 2)},
    {"HomeDeleteEndBackspace", 0, 200, "abc",
     [](HWND) {
         T::Key(VK_HOME);
         T::Key(VK_DELETE);
         T::Key(VK_END);
         T::Key(VK_BACK, '\b');
     },
     "b", Repeat(kChange, 2)},
    {"SetTextNotifiesToo", 0, 200, "old", [](HWND edit) { SetWindowText(edit, "new"); }, "new", kChange},
    {"PasswordKeepsTheRealText", ES_PASSWORD, 200, "", [](HWND) { T::TypeNow("Secret"); }, "Secret",
     Repeat(kChange, 6)},
    {"WindowsCharactersAreTyped", 0, 200, "", [](HWND) { T::TypeNow("\xE9\x80"); }, "\xE9\x80", Repeat(kChange, 2)},
    {"ControlCharactersAreIgnored", 0, 200, "", [](HWND) { T::TypeNow("a\tb"); }, "ab", Repeat(kChange, 2)},
};

class EditTableTest : public ControlTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditTableTest, TextAndNotifications) {
    const EditCase& c = GetParam();
    HWND edit = Make("EDIT", c.initial, WS_BORDER | c.style, {10, 10, INT16(10 + c.width), 30});
    SetFocus(edit);
    Drain();
    Notes();
    c.act(edit);
    EXPECT_EQ(c.text, TextOf(edit));
    EXPECT_EQ(c.notes, Notes());
}

INSTANTIATE_TEST_SUITE_P(Cases, EditTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class EditTest : public ControlTest {};

TEST_F(EditTest, FocusNotifiesAndTheLimitZeroRestoresTheDefault) {
    HWND first = Make("EDIT", "", WS_BORDER, {10, 10, 110, 30}, 100);
    HWND second = Make("EDIT", "", WS_BORDER, {10, 40, 110, 60}, 101);
    SetFocus(first);
    SetFocus(second);
    EXPECT_EQ("100:EN_SETFOCUS 100:EN_KILLFOCUS 101:EN_SETFOCUS", Notes());
    SendMessage(second, EM_LIMITTEXT, 1, 0);
    SendMessage(second, EM_LIMITTEXT, 0, 0);
    TypeNow("ab");
    EXPECT_EQ("ab", TextOf(second));
}

// What the edit shows, without its caret: the pixels of its client area.
std::vector<COLORREF> Shown(HWND edit) {
    SetFocus(HWND());
    ControlTest::Drain();
    RECT r;
    GetWindowRect(edit, &r);
    std::vector<COLORREF> pixels;
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
        for (int x = r.left + 1; x < r.right - 1; ++x) pixels.push_back(platform::ScreenPixel(x, y));
    return pixels;
}

TEST_F(EditTest, APasswordShowsAStarForEachCharacter) {
    HWND password = Make("EDIT", "", WS_BORDER | ES_PASSWORD, {10, 10, 110, 30}, 100);
    HWND plain = Make("EDIT", "", WS_BORDER, {10, 40, 110, 60}, 101);
    SetFocus(password);
    TypeNow("abc");
    SetFocus(plain);
    TypeNow("***");
    EXPECT_EQ("abc", TextOf(password));
    EXPECT_EQ(Shown(plain), Shown(password));
    EXPECT_NE(Shown(plain), std::vector<COLORREF>(Shown(plain).size(), RGB(255, 255, 255))) << "something shows";
}

TEST_F(EditTest, AMouseDragSelects) {
    HWND edit = Make("EDIT", "abcdef", WS_BORDER, {10, 10, 210, 30});
    RECT r;
    GetWindowRect(edit, &r);
    platform::InjectMouseMove(r.left + 2, r.top + 5);
    platform::InjectMouseButton(platform::MouseButton::Left, true);
    Drain();
    platform::InjectMouseMove(r.right - 3, r.top + 5);
    Drain();
    platform::InjectMouseButton(platform::MouseButton::Left, false);
    Drain();
    EXPECT_EQ(MAKELONG(0, 6), DWORD(SendMessage(edit, EM_GETSEL, 0, 0)));
    TypeNow("x");
    EXPECT_EQ("x", TextOf(edit));
}

}  // namespace
}  // namespace dialog_tests
