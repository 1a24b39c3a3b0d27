// A dialog procedure that draws into a white frame in WM_PAINT, before the
// default painting, through a device context kept from WM_INITDIALOG: the
// picture is on the screen once the dialog shows, is never drawn over a
// message box above it, and is back when the box closes.
#include "dialog_fixture.h"
#include "platform/gdi.h"
#include "platform/host_screen.h"

namespace dialog_tests {
namespace {

constexpr UINT kLogoDialog = 1;
constexpr INT16 kFrame = 1026;
constexpr COLORREF kLogo = RGB(255, 0, 0);

constexpr DialogItemTemplate kItems[] = {
    {"BUTTON", "OK", IDOK, 10, 10, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"STATIC", "", kFrame, 100, 100, 200, 60, WS_VISIBLE | SS_WHITEFRAME},
};
// At the screen's top left, large enough that a message box in the middle
// of the screen lies over the frame.
constexpr DialogTemplate kDialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN | WS_VISIBLE,
                                 0,
                                 0,
                                 400,
                                 280,
                                 "Logo",
                                 "Helv",
                                 8,
                                 kItems,
                                 std::size(kItems)};

constexpr int kCentreX = 320;
constexpr int kCentreY = 240;

struct Logo {
    HDC frameDc;
    RECT frame{};
    bool shownAfterShow = false;
    bool drawnWhileBoxUp = false;
    bool boxCovered = false;
    bool backAfterBox = false;
} logo;

void DrawLogo() {
    HBRUSH red = CreateSolidBrush(kLogo);
    RECT inside{2, 2, INT16(logo.frame.right - 2), INT16(logo.frame.bottom - 2)};
    FillRect(logo.frameDc, &inside, red);
    DeleteObject(red);
}

class DialogPaintingTest : public DialogTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        UseScreen(640, 480, GetParam());
        AddTemplate(kLogoDialog, kDialog);
        logo = Logo{};
    }
};

TEST_P(DialogPaintingTest, APictureDrawnInPaintStaysAndNeverCoversABoxAbove) {
    On(WM_INITDIALOG, [](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        HWND frame = GetDlgItem(dialog, kFrame);
        GetClientRect(frame, &logo.frame);
        logo.frameDc = GetDC(frame);
        PostMessage(dialog, WM_USER, 0, 0);
        return TRUE;
    });
    On(WM_PAINT, [](HWND, WPARAM, LPARAM) -> std::optional<BOOL> {
        DrawLogo();
        return FALSE;
    });
    On(WM_TIMER, [](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        // The box is up: the dialog paints again, the box must stay.
        KillTimer(dialog, 1);
        InvalidateRect(dialog, nullptr, TRUE);
        UpdateWindow(dialog);
        logo.drawnWhileBoxUp = true;
        logo.boxCovered = platform::ScreenPixel(kCentreX, kCentreY) != kLogo;
        Press(VK_RETURN, '\r');
        return TRUE;
    });
    On(WM_USER, [](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        UpdateWindow(dialog);  // the first paint, which the posted message came before
        logo.shownAfterShow = platform::ScreenPixel(kCentreX, kCentreY) == kLogo;
        SetTimer(dialog, 1, 100, nullptr);
        MessageBox(dialog, "Over the logo", "Box", MB_OK);
        UpdateWindow(dialog);
        logo.backAfterBox = platform::ScreenPixel(kCentreX, kCentreY) == kLogo;
        EndDialog(dialog, 1);
        return TRUE;
    });
    On(WM_DESTROY, [](HWND dialog, WPARAM, LPARAM) -> std::optional<BOOL> {
        ReleaseDC(GetDlgItem(dialog, kFrame), logo.frameDc);
        return FALSE;
    });
    EXPECT_EQ(1, Run(kLogoDialog));
    EXPECT_TRUE(logo.shownAfterShow);
    EXPECT_TRUE(logo.drawnWhileBoxUp);
    EXPECT_TRUE(logo.boxCovered);
    EXPECT_TRUE(logo.backAfterBox);
}

INSTANTIATE_TEST_SUITE_P(Depths, DialogPaintingTest, ::testing::Values(8, 24),
                         [](const auto& info) { return "Depth" + std::to_string(info.param); });

}  // namespace
}  // namespace dialog_tests
