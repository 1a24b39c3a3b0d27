// DISPLAYMESSAGE: the status texts, black on a red box, centred on the
// window's centre line.
#include <cstring>

#include "engine_fixture.h"
#include "platform/host_screen.h"
#include "platform/window.h"

namespace engine_test {
namespace {

class MessageTest : public EngineTest {
protected:
    void ClearScreen() {
        HDC dc = GetDC(window_);
        RECT all{0, 0, kScreenWidth, kScreenHeight};
        FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(window_, dc);
    }

    static std::vector<std::uint32_t> Screen() {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
        platform::CopyScreenXrgb(pixels.data(), kScreenWidth * sizeof(std::uint32_t));
        return pixels;
    }

    // What the text looks like drawn by hand where the message belongs.
    std::vector<std::uint32_t> Expected(const std::string& text) {
        ClearScreen();
        HDC dc = GetDC(window_);
        SetBkColor(dc, RGB(255, 0, 0));
        SetTextAlign(dc, TA_CENTER | TA_TOP);
        TextOut(dc, kScreenWidth / 2, kScreenHeight / 2, text.c_str(), static_cast<INT16>(text.size()));
        ReleaseDC(window_, dc);
        return Screen();
    }

    std::vector<std::uint32_t> Shown(WORD kind, const char* name) {
        ClearScreen();
        EXPECT_EQ(1, DISPLAYMESSAGE(window_, kind, name));
        return Screen();
    }

    // The red box's left, top, right and bottom edges (right and bottom excluded).
    static RECT RedBox(const std::vector<std::uint32_t>& screen) {
        RECT box{kScreenWidth, kScreenHeight, 0, 0};
        for (INT16 y = 0; y < kScreenHeight; ++y) {
            for (INT16 x = 0; x < kScreenWidth; ++x) {
                if (screen[static_cast<std::size_t>(y) * kScreenWidth + x] != 0xFF0000) continue;
                box = {std::min(box.left, x), std::min(box.top, y), std::max<INT16>(box.right, x + 1),
                       std::max<INT16>(box.bottom, y + 1)};
            }
        }
        return box;
    }
};

TEST_F(MessageTest, DrawsEachKindsTextCentredOnTheCentreLine) {
    Start(24);
    const struct {
        WORD kind;
        const char* name;
        std::string text;
    } cases[] = {
        {kMessageLoading, "PHOTO.JPG", "Loading Image: PHOTO.JPG"},
        {kMessageLoading, "", "Loading Image: "},
        {kMessageNoImage, nullptr, "No Image was selected.  Run SETUP to select an image."},
        {kMessageLoadFailed, "PHOTO.JPG", "Unable to load file: PHOTO.JPG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::uint32_t> shown = Shown(c.kind, c.name);
        EXPECT_TRUE(shown == Expected(c.text));
        RECT box = RedBox(shown);
        EXPECT_EQ(kScreenHeight / 2, box.top);
        EXPECT_LE(std::abs(box.left + box.right - kScreenWidth), 1);
        HDC dc = GetDC(window_);
        EXPECT_EQ(LOWORD(GetTextExtent(dc, c.text.c_str(), static_cast<INT16>(c.text.size()))), box.right - box.left);
        ReleaseDC(window_, dc);
    }
}

TEST_F(MessageTest, OtherKindsDrawNothing) {
    Start(24);
    ClearScreen();
    std::vector<std::uint32_t> before = Screen();
    EXPECT_EQ(before, Shown(3, "PHOTO.JPG"));
    EXPECT_EQ(before, Shown(0xFFFF, nullptr));
}

TEST_F(MessageTest, ANameLongerThanTheBufferIsCutToFit) {
    Start(24);
    std::string name(400, 'W');
    std::string fixed = "Unable to load file: ";
    EXPECT_TRUE(Shown(kMessageLoadFailed, name.c_str()) == Expected(fixed + name.substr(0, 199 - fixed.size())));
}

}  // namespace
}  // namespace engine_test
