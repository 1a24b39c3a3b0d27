// The single-line edit as a table: what typing, the editing keys and the
// selection make of its text, and the notifications of each change; then
// password masking on the screen against the real text, and a UTF-8 text
// shown and edited as its characters.
#include <functional>
#include <string>

#include "control_fixture.h"
#include "platform/host_screen.h"
#include "screen_text.h"

namespace dialog_tests {
namespace {

using T = ControlTest;

// Joins with single blanks, the way Notes() lists notifications, so Repeat(kChange, 2) is the full
// log of two changes.
std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += (out.empty() ? "" : " ") + part;
    return out;
}

// One accepted change gives this pair, in this order; a refused character gives EN_MAXTEXT alone.
// The cases below use these strings while they are being initialised, so they must stay defined
// above them.
const std::string kChange = "100:EN_UPDATE 100:EN_CHANGE";
const std::string kRefused = "100:EN_MAXTEXT";

// A 25 dialog-unit edit with its border: 38 pixels at 6 pixels a unit's four.
constexpr INT16 kNarrow = 38;

// "фото" in UTF-8, two bytes a character.
const std::string kPhoto = "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE";

struct EditCase {
    const char* name;
    DWORD style;
    INT16 width;  // of the whole control, border included
    // Some cases point this into kPhoto, which therefore has to be constructed before the table
    // and stay unchanged.
    const char* initial;
    // Called with the edit already focused and the earlier notifications discarded.
    std::function<void(HWND)> act;
    std::string text;
    std::string notes;
};

const EditCase kCases[] = {
    {"LimitTwentyRefusesTheTwentyFirst", 0, 200, "",
     [](HWND edit) {
         // The text typed next has 21 letters, so 20 changes are followed by one refusal and the
         // final "u" is missing.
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
         // At the start of the text Delete has a character to remove, so only the read-only style
         // can be what stops it.
         T::Key(VK_HOME);
         T::Key(VK_DELETE);
     },
     "fixed", ""},
    {"TypingReplacesTheSelection", 0, 200, "hello",
     [](HWND edit) {
         // The low word is the start and the high word the end, exclusive: 1 to 4 covers "ell",
         // and typing "a" over it turns "hello" into "hao" in a single change.
         SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(1, 4));
         T::TypeNow("a");
     },
     "hao", kChange},
    {"ShiftArrowsSelect", 0, 200, "hello",
     [](HWND) {
         T::Key(VK_END);
         // From the end at 5, two steps left select 3 to 5, "lo". The "p" replaces them and the
         // "!" is appended, which makes two changes.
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
    {"Utf8ArrowsAndDeletesTakeWholeCharacters", 0, 200, kPhoto.c_str(),
     [](HWND) {
         // Home and Right pass the first character's two bytes, Delete removes the second
         // character, and Backspace at the end removes the fourth. The first and third remain,
         // four bytes in all.
         T::Key(VK_HOME);
         T::Key(VK_RIGHT);
         T::Key(VK_DELETE);
         T::Key(VK_END);
         T::Key(VK_BACK, '\b');
     },
     "\xD1\x84\xD1\x82", Repeat(kChange, 2)},
    {"WindowsCharactersTypedIntoUtf8GoInAsUtf8", 0, 200, kPhoto.c_str(),
     [](HWND) {
         T::Key(VK_END);
         // The byte E9 is é in Windows-1252. It has to go in as C3 A9, since a lone E9 would leave
         // the text invalid as UTF-8.
         T::TypeNow("\xE9!");
     },
     kPhoto + "\xC3\xA9!", Repeat(kChange, 2)},
    {"AUtf8SelectionEndsAtTheStartsOfItsCharacters", 0, 200, kPhoto.c_str(),
     [](HWND edit) {
         // Offsets 1 and 3 lie inside the first and second characters. Both move back to a
         // character's start, giving 0 to 2, so "x" replaces exactly the first character.
         SendMessage(edit, EM_SETSEL, 1, MAKELPARAM(1, 3));
         T::TypeNow("x");
     },
     "x" + kPhoto.substr(2), kChange},
};

class EditTableTest : public ControlTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditTableTest, TextAndNotifications) {
    const EditCase& c = GetParam();
    HWND edit = Make("EDIT", c.initial, WS_BORDER | c.style, {10, 10, INT16(10 + c.width), 30});
    SetFocus(edit);
    Drain();
    // Discards what creating and focusing the edit reported, so the final check sees only what the
    // case itself caused.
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
    // If zero were taken literally nothing could be typed, and if it were ignored only the "a"
    // would fit. Both letters arriving shows that the limit of 1 was lifted.
    SendMessage(second, EM_LIMITTEXT, 1, 0);
    SendMessage(second, EM_LIMITTEXT, 0, 0);
    TypeNow("ab");
    EXPECT_EQ("ab", TextOf(second));
}

// What the edit shows, without its caret: the pixels of its client area.
std::vector<COLORREF> Shown(HWND edit) {
    SetFocus(HWND());
    // Pending painting has to finish before the pixels are read.
    ControlTest::Drain();
    RECT r;
    GetWindowRect(edit, &r);
    std::vector<COLORREF> pixels;
    // The loops leave out the one-pixel border on each side.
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
    // Both edits have the same size, so their pixels can be compared one by one: the masked "abc"
    // must look exactly like a typed "***".
    EXPECT_EQ(Shown(plain), Shown(password));
    // Two blank edits would be equal as well, so this makes sure that the compared pictures are
    // not simply all white.
    EXPECT_NE(Shown(plain), std::vector<COLORREF>(Shown(plain).size(), RGB(255, 255, 255))) << "something shows";
}

TEST_F(EditTest, AMouseDragSelects) {
    HWND edit = Make("EDIT", "abcdef", WS_BORDER, {10, 10, 210, 30});
    RECT r;
    GetWindowRect(edit, &r);
    platform::InjectMouseMove(r.left + 2, r.top + 5);
    platform::InjectMouseButton(platform::MouseButton::Left, true);
    // The press is handled before the mouse moves on, so it fixes the selection's start at
    // position 0.
    Drain();
    // This point lies beyond the last letter, so the selection runs to the end of the text,
    // position 6.
    platform::InjectMouseMove(r.right - 3, r.top + 5);
    Drain();
    platform::InjectMouseButton(platform::MouseButton::Left, false);
    Drain();
    EXPECT_EQ(MAKELONG(0, 6), DWORD(SendMessage(edit, EM_GETSEL, 0, 0)));
    TypeNow("x");
    EXPECT_EQ("x", TextOf(edit));
}

using testing_support::ClientPicture;
using testing_support::CountPixelsNear;
using testing_support::FindText;
using testing_support::Picture;
using testing_support::TextPicture;

const testing_support::TextFont kFont{"MS Sans Serif", -11, false, false};
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The width in pixels that the text takes when drawn on its own in the edit's font, used to
// predict where characters fall.
int ShownWidth(std::u16string_view text) { return TextPicture(text, kFont, kBlack, kWhite).width; }

// Every text shows exactly as its characters drawn with TextOutW: UTF-8 as
// the characters it stands for, any other bytes as Windows-1252.
TEST_F(EditTest, ATextShowsAsTheCharactersItStandsFor) {
    struct Case {
        std::string text;
        std::u16string shown;
    } cases[] = {
        {kPhoto + ".jpg", u"\u0444\u043E\u0442\u043E.jpg"},
        {"\xC3\x9Cn\xC3\xAF-" + kPhoto, u"\u00DCn\u00EF-\u0444\u043E\u0442\u043E"},
        {"caf\xE9 \x80 \xD1", u"caf\u00E9 \u20AC \u00D1"},  // no UTF-8: Windows-1252, as before
        {"plain.jpg", u"plain.jpg"},
    };
    for (const Case& c : cases) {
        HWND edit = Make("EDIT", c.text.c_str(), WS_BORDER | ES_READONLY, {10, 10, 210, 30});
        Drain();
        EXPECT_TRUE(testing_support::ShowsTextAlone(ClientPicture(edit), c.shown, kFont, 1)) << c.text;
        // The next edit goes to the same place, so this one must be gone first.
        DestroyWindow(edit);
    }
}

// A selection shows its own characters highlighted, and only them; the
// characters either side keep their look.
TEST_F(EditTest, ASelectionHighlightsItsCharactersAlone) {
    struct Case {
        std::string text;
        WORD start, end;
        std::u16string before, selected, after;
    } cases[] = {
        {"hello", 1, 4, u"h", u"ell", u"o"},
        {kPhoto + ".jpg", 4, 8, u"\u0444\u043E", u"\u0442\u043E", u".jpg"},
    };
    constexpr COLORREF kNavy = RGB(0, 0, 128);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Shown without the focus, so that no caret stands at the selection's end.
        HWND edit = Make("EDIT", c.text.c_str(), WS_BORDER | ES_NOHIDESEL, {10, 10, 210, 30});
        // The positions count bytes: in kPhoto, 4 to 8 are the third and fourth characters.
        // ES_NOHIDESEL keeps the selection visible although the edit has no focus.
        SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(c.start, c.end));
        Drain();
        Picture shown = ClientPicture(edit);
        std::optional<testing_support::Offset> before = FindText(shown, c.before, kFont, kBlack, kWhite);
        std::optional<testing_support::Offset> selected = FindText(shown, c.selected, kFont, kWhite, kNavy);
        std::optional<testing_support::Offset> after = FindText(shown, c.after, kFont, kBlack, kWhite);
        // The offsets are dereferenced below, so a part that was not found has to stop the test
        // here.
        ASSERT_TRUE(before && selected && after);
        EXPECT_EQ(1, before->x);
        // Text begins one pixel in, and each part must start where the drawn width of everything
        // before it ends. A highlight that shifted its neighbours would fail here.
        EXPECT_EQ(1 + ShownWidth(c.before), selected->x);
        EXPECT_EQ(1 + ShownWidth(c.before + c.selected), after->x);
        Picture highlight = TextPicture(c.selected, kFont, kWhite, kNavy);
        // Compares exact navy pixels with those of the selected text drawn alone; a highlight
        // reaching any other character would raise the count.
        EXPECT_EQ(CountPixelsNear(highlight, 0x000080, 0), CountPixelsNear(shown, 0x000080, 0)) << "no other highlight";
        DestroyWindow(edit);
    }
}

// The caret falls between the characters shown: a click at the end of the
// second lands after its two bytes, Shift+Right takes the third whole.
TEST_F(EditTest, AClickInUtf8TextFallsBetweenItsCharacters) {
    HWND edit = Make("EDIT", kPhoto.c_str(), WS_BORDER, {10, 10, 210, 30});
    Drain();
    POINT origin{0, 0};
    ClientToScreen(edit, &origin);
    // Aims at the boundary after two characters: the client origin, the one-pixel margin, then
    // their drawn width.
    platform::InjectMouseMove(origin.x + 1 + ShownWidth(u"\u0444\u043E"), origin.y + 5);
    platform::InjectMouseButton(platform::MouseButton::Left, true);
    platform::InjectMouseButton(platform::MouseButton::Left, false);
    Drain();
    // Equal start and end mean a bare caret, at byte 4 after two characters of two bytes each.
    EXPECT_EQ(MAKELONG(4, 4), DWORD(SendMessage(edit, EM_GETSEL, 0, 0)));
    KeyWith(VK_SHIFT, VK_RIGHT);
    // One step with Shift extends the end by a whole character, two bytes, from 4 to 6.
    EXPECT_EQ(MAKELONG(4, 6), DWORD(SendMessage(edit, EM_GETSEL, 0, 0)));
}

// Without scrolling, characters are taken while what is shown fits, measured
// as the characters (not their bytes) are.
TEST_F(EditTest, ANarrowEditMeasuresUtf8TextAsItsCharacters) {
    HWND edit = Make("EDIT", kPhoto.c_str(), WS_BORDER, {10, 10, INT16(10 + 2 * kNarrow), 30});
    SetFocus(edit);
    // Puts the caret after the initial text, so that the digits follow it and can be cut off by
    // its length.
    Key(VK_END);
    TypeNow("11111111111111111111");
    const std::string typed = TextOf(edit).substr(kPhoto.size());
    // Fewer than the 20 digits sent shows that the edit did refuse some, without which the bounds
    // below would prove nothing.
    ASSERT_LT(typed.size(), 20u);
    const std::u16string shown = u"\u0444\u043E\u0442\u043E" + std::u16string(typed.size(), u'1');
    RECT client;
    GetClientRect(edit, &client);
    const int room = client.right - 2;  // a pixel's margin either side
    EXPECT_LE(ShownWidth(shown), room);
    // One more digit must not fit. Measuring the eight bytes of kPhoto as eight characters would
    // make the edit refuse too early, and this bound catches that, while the one above catches
    // taking too many.
    EXPECT_GT(ShownWidth(shown + u"1"), room);
}

}  // namespace
}  // namespace dialog_tests
