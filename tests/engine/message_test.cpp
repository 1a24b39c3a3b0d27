// DISPLAYMESSAGE: the status texts, black on a red box, centred on the
// window's centre line.
#include <cstring>

#include "engine_fixture.h"
#include "platform/host_screen.h"
#include "platform/window.h"

namespace engine_test {
namespace {

// Shown and Expected each black out the window before drawing, so two captures differ only by what
// was drawn since. Each wipes the other's picture from the screen, which is why tests keep the
// returned pixels.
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
        // The second argument is the row pitch in bytes. Rows are packed without padding, so the
        // pixel (x, y) is at y * kScreenWidth + x.
        platform::CopyScreenXrgb(pixels.data(), kScreenWidth * sizeof(std::uint32_t));
        return pixels;
    }

    // What the text looks like drawn by hand where the message belongs.
    std::vector<std::uint32_t> Expected(const std::string& text) {
        ClearScreen();
        HDC dc = GetDC(window_);
        // A fresh device context draws black text on an opaque background, so setting the
        // background colour alone turns the text's cell into the red box.
        SetBkColor(dc, RGB(255, 0, 0));
        // TA_TOP puts the top of the text on the middle row, so only the horizontal direction is
        // truly centred.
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
        // The box starts inside out, so the first red pixel sets all four edges: one at (10, 20)
        // gives {10, 20, 11, 21}. Without any red it stays inverted and its width is negative.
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
        // For a centred box left + right equals the screen width. An odd text width cannot be
        // split evenly: 101 pixels from 270 to 371 add up to 641, hence the tolerance of 1.
        EXPECT_LE(std::abs(box.left + box.right - kScreenWidth), 1);
        HDC dc = GetDC(window_);
        // The low word of the extent is the text's width. It counts trailing spaces too, so the
        // empty name's box must include the space after the colon.
        EXPECT_EQ(LOWORD(GetTextExtent(dc, c.text.c_str(), static_cast<INT16>(c.text.size()))), box.right - box.left);
        ReleaseDC(window_, dc);
    }
}

TEST_F(MessageTest, OtherKindsDrawNothing) {
    Start(24);
    ClearScreen();
    std::vector<std::uint32_t> before = Screen();
    // Shown also expects a return value of 1, so an unknown kind must report the same result as a
    // drawn one.
    EXPECT_EQ(before, Shown(3, "PHOTO.JPG"));
    EXPECT_EQ(before, Shown(0xFFFF, nullptr));
}

TEST_F(MessageTest, AUtf8NameShowsAsItsCharacters) {
    Start(24);
    const std::string name = "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE 2024.jpg";  // "Фото 2024.jpg"
    const std::u16string text = u"Loading Image: \u0424\u043E\u0442\u043E 2024.jpg";
    std::vector<std::uint32_t> shown = Shown(kMessageLoading, name.c_str());
    // The message must go first, or the comparison would pass even if the text drawn by hand left
    // no mark.
    ClearScreen();
    HDC dc = GetDC(window_);
    SetBkColor(dc, RGB(255, 0, 0));
    SetTextAlign(dc, TA_CENTER | TA_TOP);
    TextOutW(dc, kScreenWidth / 2, kScreenHeight / 2, text.c_str(), INT16(text.size()));
    ReleaseDC(window_, dc);
    EXPECT_TRUE(shown == Screen());
    // Bytes that are no UTF-8 are the code page's characters, as before.
    EXPECT_TRUE(Shown(kMessageLoading, "caf\xE9.jpg") == Expected("Loading Image: caf\xE9.jpg"));
}

TEST_F(MessageTest, ALongNameKeepsItsStartAndEndInsideTheWindow) {
    Start(24);
    struct Case {
        // Far too long for one line: 312 characters here and 163 in the next case, whose Cyrillic
        // letters take two bytes each, so that a cut by bytes could split one.
        std::string name;
        std::u16string start, end;  // drawn at the red box's edges
    } cases[] = {
        {"IMG_" + std::string(300, 'x') + "_END.jpg", u"Unable to load file: IMG_", u"_END.jpg"},
        {"\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE_" + std::string(150, 'y') + "_\xD0\xBA\xD0\xBE\xD0\xBD.jpg",
         u"Unable to load file: \u0444\u043E\u0442\u043E_", u"_\u043A\u043E\u043D.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 20));
        std::vector<std::uint32_t> shown = Shown(kMessageLoadFailed, c.name.c_str());
        RECT box = RedBox(shown);
        EXPECT_GE(box.left, 0);
        EXPECT_LE(box.right, kScreenWidth);
        EXPECT_GT(box.right - box.left, kScreenWidth - 40) << "the room is used";
        // The start and the end of the text, drawn by hand at the box's edges,
        // change no pixel of what the message drew.
        for (bool atEnd : {false, true}) {
            // The screen is deliberately not cleared here. The part is drawn over the message
            // itself, so a glyph that was shifted, cut or replaced would change pixels.
            const std::u16string& part = atEnd ? c.end : c.start;
            HDC dc = GetDC(window_);
            SetBkColor(dc, RGB(255, 0, 0));
            SetTextAlign(dc, (atEnd ? TA_RIGHT : TA_LEFT) | TA_TOP);
            TextOutW(dc, atEnd ? box.right : box.left, kScreenHeight / 2, part.c_str(), INT16(part.size()));
            ReleaseDC(window_, dc);
            EXPECT_TRUE(shown == Screen()) << (atEnd ? "end" : "start");
        }
    }
}

}  // namespace
}  // namespace engine_test
