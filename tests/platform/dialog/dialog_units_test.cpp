// Dialog units from the dialog's font: the substitutes of "MS Sans Serif" 8
// and "Helv" 8 give the classic 6 by 13 pixels, and every text the
// program's dialogs show fits its control at their sizes.
#include <string>

#include "dialog_fixture.h"
#include "platform/gdi.h"

namespace dialog_tests {
namespace {

// These ids also serve as the test parameter, so GetParam() can go straight to Run.
constexpr UINT kSansSerif = 1;
constexpr UINT kHelv = 2;
constexpr DialogTemplate kSansSerifDialog{WS_POPUP | WS_CAPTION, 0, 0,       100, 50, "Units",
                                          "MS Sans Serif",       8, nullptr, 0};
constexpr DialogTemplate kHelvDialog{WS_POPUP | WS_CAPTION, 0, 0, 100, 50, "Units", "Helv", 8, nullptr, 0};

class DialogUnitsTest : public DialogTest, public ::testing::WithParamInterface<UINT> {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        AddTemplate(kSansSerif, kSansSerifDialog);
        AddTemplate(kHelv, kHelvDialog);
    }

    // Runs `body` inside the dialog's WM_INITDIALOG.
    void Inside(std::function<void(HWND)> body) {
        // Capturing body by reference is sound because Run is modal: the answer is called before
        // Inside returns.
        On(WM_INITDIALOG, [&](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
            body(dialog);
            // Ending the dialog during its own initialisation means Run returns without waiting
            // for input.
            EndDialog(dialog, 0);
            return TRUE;
        });
        Run(GetParam());
    }
};

TEST_P(DialogUnitsTest, BaseUnitsAreSixByThirteen) {
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height, so a 4 by 8 rectangle maps to exactly one base unit each way: 4 * 6 / 4 = 6 and 8 *
    // 13 / 8 = 13.
    RECT units{0, 0, 4, 8};
    Inside([&](HWND dialog) { MapDialogRect(dialog, &units); });
    EXPECT_EQ(6, units.right);
    EXPECT_EQ(13, units.bottom);
}

enum class Kind { Text, CheckBox, PushButton, GroupBox };

// Sizes are in dialog units, as a template gives them, and are mapped to pixels under each font.
struct Fit {
    const char* text;
    Kind kind;
    INT16 cx;
    INT16 cy;
};

// Every control text of the password, change-password, setup and parameters
// dialogs at its control's size.
constexpr Fit kFits[] = {
    {"The quillomere screen saver is password protected.  You must type in the screen saver password to turn off "
     "the screen saver.",
     Kind::Text, 140, 40},
    {"Password:", Kind::Text, 40, 14},
    {"OK", Kind::PushButton, 40, 14},
    {"Cancel", Kind::PushButton, 40, 14},
    {"Incorrect password;\n\nCheck your screen saver password and try again.", Kind::Text, 130, 40},
    {"&Old Password:", Kind::Text, 80, 14},
    {"&New Password:", Kind::Text, 80, 14},
    {"&Retype New Password:", Kind::Text, 80, 14},
    {"&OK", Kind::PushButton, 40, 16},
    {"&Cancel", Kind::PushButton, 40, 16},
    {"&Image", Kind::PushButton, 45, 12},
    {"Change Images Automaticall&y", Kind::CheckBox, 129, 10},
    {"&Float", Kind::CheckBox, 48, 10},
    {"&Random Positions", Kind::CheckBox, 70, 10},
    {"P&arade", Kind::CheckBox, 43, 10},
    {"A&dditional Parameters", Kind::PushButton, 77, 13},
    {"&Enabled", Kind::CheckBox, 39, 10},
    {"&Set", Kind::PushButton, 25, 14},
    {"&Screen Splits", Kind::CheckBox, 66, 9},
    {"Current Image", Kind::GroupBox, 140, 43},
    {"Image Movement", Kind::GroupBox, 140, 36},
    {"Password Options", Kind::GroupBox, 80, 30},
    {"Other", Kind::GroupBox, 77, 32},
    {"Progressive &Loads", Kind::CheckBox, 68, 9},
    {"&OK", Kind::PushButton, 50, 14},
    {"&Cancel", Kind::PushButton, 50, 14},
    {"&After Elapse Time", Kind::CheckBox, 91, 10},
    {"After &Each Instance of Screen Saver", Kind::CheckBox, 129, 10},
    {"Change Image Automatically", Kind::GroupBox, 152, 37},
    {"Minutes", Kind::Text, 27, 11},
    {"Pause Between Image Moves", Kind::Text, 52, 18},
    {"Ms", Kind::Text, 15, 12},
    {"Image step", Kind::Text, 38, 10},
    {"Pixels", Kind::Text, 31, 10},
    {"Maximum X", Kind::Text, 38, 8},
    {"Maximum Y", Kind::Text, 38, 8},
    {"&Stretch to max", Kind::CheckBox, 66, 10},
    {"Image Size", Kind::GroupBox, 81, 53},
    {"Movement", Kind::GroupBox, 106, 53},
};

// What a control of the kind keeps of its width for the text: the check
// box and its gap, a push button's border and bevel, a group box's indent.
int TextRoom(Kind kind, int width) {
    // Widths here are pixels. At 6 pixels to four units, the 48-unit "&Float" box is 72 wide and
    // leaves 56 for its text, a 40-unit push button is 60 wide and leaves 52, and a 140-unit group
    // box is 210 wide and leaves 192. Plain text gets the full width.
    switch (kind) {
        case Kind::CheckBox:
            return width - 16;
        case Kind::PushButton:
            return width - 8;
        case Kind::GroupBox:
            return width - 18;
        case Kind::Text:
            break;
    }
    return width;
}

TEST_P(DialogUnitsTest, EveryTextFitsItsControl) {
    Inside([&](HWND dialog) {
        HDC hdc = GetDC(dialog);
        // A fresh device context holds the system font. Without the dialog's own font selected,
        // the texts would be measured in the wrong one.
        SelectObject(hdc, HGDIOBJ(WORD(SendMessage(dialog, WM_GETFONT, 0, 0))));
        for (const Fit& fit : kFits) {
            RECT size{0, 0, fit.cx, fit.cy};
            MapDialogRect(dialog, &size);
            const int room = TextRoom(fit.kind, size.right);
            RECT text{0, 0, INT16(room), 0};
            // Plain text may wrap onto further lines, while button captions and group titles must
            // fit on one.
            UINT format = fit.kind == Kind::Text ? DT_WORDBREAK : DT_SINGLELINE;
            // DT_CALCRECT draws nothing and resizes the rectangle instead. A single line sets its
            // right edge to the text's width. Wrapped text grows downwards, and widens only when
            // one word is longer than the room.
            DrawText(hdc, fit.text, -1, &text, format | DT_CALCRECT);
            EXPECT_LE(text.right, room) << fit.text;
            // The height is checked against the whole control: 40 units, for instance, map to 40 *
            // 13 / 8 = 65 pixels, which the wrapped lines must not exceed.
            EXPECT_LE(text.bottom, size.bottom) << fit.text;
        }
        ReleaseDC(dialog, hdc);
    });
}

// Each test runs once per font, since a substitute that is too wide for either would cut texts
// off.
INSTANTIATE_TEST_SUITE_P(Fonts, DialogUnitsTest, ::testing::Values(kSansSerif, kHelv),
                         [](const auto& info) { return info.param == kSansSerif ? "SansSerif" : "Helv"; });

}  // namespace
}  // namespace dialog_tests
