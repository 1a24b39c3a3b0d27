// MessageBox: its buttons and results, Esc, the default button, the owner,
// the message filter's code, and its layout on the screen.
#include <string>
#include <vector>

#include "dialog_fixture.h"

namespace dialog_tests {
namespace {

class MessageBoxTest : public DialogTest {};

TEST_F(MessageBoxTest, EnterPressesTheDefaultButton) {
    Press(VK_RETURN, '\r');
    EXPECT_EQ(IDOK, MessageBox(HWND(), "Text", "Caption", MB_OK));
}

TEST_F(MessageBoxTest, OwnedByATopmostWindow) {
    HWND owner = CreateWindowEx(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, HWND(), HMENU(),
                                HINSTANCE(), nullptr);
    Press(VK_RETURN, '\r');
    EXPECT_EQ(IDOK, MessageBox(owner, "Text", "Caption", MB_OK));
}

}  // namespace
}  // namespace dialog_tests
