// The icon a host gives the desktop for a top-level window: the class's
// icon, else the program's icon of the lowest number, transparent pixels 0.
#include "dialog_fixture.h"
#include "platform/host_screen.h"

namespace dialog_tests {
namespace {

constexpr COLORREF kColours[] = {RGB(255, 0, 0), RGB(0, 0, 255)};
constexpr const char* kRedRows[] = {"r ", "rr"};
constexpr const char* kBlueRows[] = {"bb", " b"};
constexpr IconResource kRed{2, 2, "rb", kColours, kRedRows};
constexpr IconResource kBlue{2, 2, "rb", kColours, kBlueRows};

class TaskIconTest : public DialogTest {
protected:
    HWND Window(const char* className, HICON classIcon) {
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = className;
        wc.hInstance = Module();
        wc.hIcon = classIcon;
        RegisterClass(&wc);
        return CreateWindowEx(0, className, "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, HWND(), HMENU(), Module(),
                              nullptr);
    }
    static std::vector<std::uint32_t> Pixels(HWND hwnd) {
        platform::TaskIcon icon;
        if (!platform::TaskIconOf(hwnd, &icon) || icon.width != 2 || icon.height != 2) return {};
        return icon.argb;
    }
};

TEST_F(TaskIconTest, TheClassIconElseTheProgramsLowestNumberedIcon) {
    // Icon 1 is the lowest number any module can register.
    platform::RegisterResource(Module(), platform::ResourceType::Icon, 2, &kRed);
    platform::RegisterResource(Module(), platform::ResourceType::Icon, 1, &kBlue);
    const std::vector<std::uint32_t> red = {0xFFFF0000, 0, 0xFFFF0000, 0xFFFF0000};
    const std::vector<std::uint32_t> blue = {0xFF0000FF, 0xFF0000FF, 0, 0xFF0000FF};
    EXPECT_EQ(red, Pixels(Window("WithIcon", LoadIcon(Module(), MAKEINTRESOURCE(2)))));
    EXPECT_EQ(blue, Pixels(Window("WithoutIcon", HICON())));
}

}  // namespace
}  // namespace dialog_tests
