// Buttons: the pressed look while the mouse is held, a click only when it
// is released inside, what a click does to each kind's check before
// BN_CLICKED, Space, and disabled buttons.
#include "control_fixture.h"
#include "platform/host_input.h"

namespace dialog_tests {
namespace {

using platform::MouseButton;

// Edges, not sizes: Make turns them into a button 100 wide and 24 high. Client x of 5, 10 or 20 is
// therefore inside it and x of 150 is outside.
constexpr RECT kPlace{10, 10, 110, 34};

class ButtonTest : public ControlTest {
protected:
    // Takes client coordinates of the control and converts them, since the injected move is in
    // screen coordinates. Draining here lets the control handle the move before the test goes on
    // to its next step.
    void MouseAt(HWND control, INT16 x, INT16 y) {
        POINT at{x, y};
        ClientToScreen(control, &at);
        platform::InjectMouseMove(at.x, at.y);
        Drain();
    }
    void Button(bool down) {
        platform::InjectMouseButton(MouseButton::Left, down);
        Drain();
    }
    // BM_GETSTATE returns check and focus bits as well, so only the pushed bit is tested.
    static bool Pushed(HWND button) { return (SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }
};

TEST_F(ButtonTest, PressedWhileHeldInsideAndClickedOnlyWhenReleasedInside) {
    HWND button = Make("BUTTON", "OK", BS_PUSHBUTTON, kPlace);
    MouseAt(button, 10, 10);
    Button(true);
    EXPECT_TRUE(Pushed(button));
    EXPECT_EQ(button, GetFocus()) << "a click takes the focus";
    MouseAt(button, 150, 10);
    EXPECT_FALSE(Pushed(button)) << "dragged out";
    MouseAt(button, 20, 10);
    EXPECT_TRUE(Pushed(button)) << "back in";
    // Leaves once more, because the look was just restored and the release has to come outside for
    // this case.
    MouseAt(button, 150, 10);
    Button(false);
    EXPECT_FALSE(Pushed(button));
    EXPECT_EQ("", Notes()) << "released outside";

    MouseAt(button, 10, 10);
    Button(true);
    Button(false);
    EXPECT_EQ("100:BN_CLICKED(0)", Notes());
}

// One click on one kind of button: `before` is sent with BM_SETCHECK, and `after` is the check
// expected both during the notification and once the click is over.
struct ClickCase {
    const char* name;
    DWORD style;
    UINT before;
    UINT after;
};

class ButtonClickTest : public ButtonTest, public ::testing::WithParamInterface<ClickCase> {};

// The parent asks for the check while it handles BN_CLICKED, so the number in brackets shows what
// was set by then. For AutoThreeStateCycles the check goes from 1 to 2 and the note reads
// "100:BN_CLICKED(2)"; a button that notified first would note 1.
TEST_P(ButtonClickTest, AClickSetsTheCheckThenNotifies) {
    const ClickCase& c = GetParam();
    HWND button = Make("BUTTON", "&Box", c.style, kPlace);
    SendMessage(button, BM_SETCHECK, c.before, 0);
    MouseAt(button, 5, 5);
    Button(true);
    Button(false);
    EXPECT_EQ("100:BN_CLICKED(" + std::to_string(c.after) + ")", Notes());
    EXPECT_EQ(c.after, SendMessage(button, BM_GETCHECK, 0, 0));
}

// The last argument makes each case's name the end of its test name, so names must be unique and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, ButtonClickTest,
                         ::testing::Values(ClickCase{"AutoCheckOn", BS_AUTOCHECKBOX, 0, 1},
                                           ClickCase{"AutoCheckOff", BS_AUTOCHECKBOX, 1, 0},
                                           ClickCase{"PlainCheckKeeps", BS_CHECKBOX, 0, 0},
                                           ClickCase{"AutoThreeStateCycles", BS_AUTO3STATE, 1, 2},
                                           ClickCase{"AutoRadioChecks", BS_AUTORADIOBUTTON, 0, 1},
                                           ClickCase{"PlainRadioKeeps", BS_RADIOBUTTON, 0, 0},
                                           ClickCase{"PushHasNoCheck", BS_PUSHBUTTON, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// WS_GROUP starts a group that runs to the next control having it: the first two buttons are one
// group, the third begins another.
TEST_F(ButtonTest, AnAutomaticRadioButtonUnchecksTheOthersOfItsGroup) {
    HWND first = Make("BUTTON", "One", BS_AUTORADIOBUTTON | WS_GROUP, {10, 10, 110, 30}, 1);
    HWND second = Make("BUTTON", "Two", BS_AUTORADIOBUTTON, {10, 40, 110, 60}, 2);
    HWND other = Make("BUTTON", "Other", BS_AUTORADIOBUTTON | WS_GROUP, {10, 70, 110, 90}, 3);
    // One button in each group starts checked, so the click can show that it clears the first and
    // leaves the third alone.
    SendMessage(first, BM_SETCHECK, 1, 0);
    SendMessage(other, BM_SETCHECK, 1, 0);
    MouseAt(second, 5, 5);
    Button(true);
    Button(false);
    EXPECT_EQ(0, SendMessage(first, BM_GETCHECK, 0, 0));
    EXPECT_EQ(1, SendMessage(second, BM_GETCHECK, 0, 0));
    EXPECT_EQ(1, SendMessage(other, BM_GETCHECK, 0, 0)) << "another group";
}

TEST_F(ButtonTest, SpacePressesAFocusedButtonUntilReleased) {
    HWND box = Make("BUTTON", "Box", BS_AUTOCHECKBOX, kPlace);
    SetFocus(box);
    platform::InjectKey(VK_SPACE, true, ' ');
    Drain();
    EXPECT_TRUE(Pushed(box));
    // Nothing is notified on the key press; the click comes with the release.
    EXPECT_EQ("", Notes());
    platform::InjectKey(VK_SPACE, false, ' ');
    Drain();
    EXPECT_FALSE(Pushed(box));
    EXPECT_EQ("100:BN_CLICKED(1)", Notes());
}

TEST_F(ButtonTest, ADisabledButtonTakesNoClick) {
    HWND button = Make("BUTTON", "OK", BS_PUSHBUTTON | WS_DISABLED, kPlace);
    MouseAt(button, 10, 10);
    Button(true);
    Button(false);
    EXPECT_EQ("", Notes());
    EXPECT_NE(button, GetFocus());
}

}  // namespace
}  // namespace dialog_tests
