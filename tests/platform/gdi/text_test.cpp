// TextOut, GetTextExtent, DrawText and the fonts: alignment, opaque boxes,
// the current position, line breaking and & prefixes.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi_fixture.h"

namespace gdi_test {
namespace {

// Draws text into a 240 by 80 memory DC filled with blue, reads the pixels back, and compares them
// with what GetTextExtent, GetTextMetrics and DrawText report. The colour of a pixel tells where
// it came from: blue is untouched background, red is the text background that the box tests set,
// and black is the default ink. SetUp makes a new DC for each test, so attributes do not leak from
// one test to the next. Within a test, Clear repaints the blue but keeps the alignment, colours
// and background mode already set.
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr INT16 kWidth = 240;
constexpr INT16 kHeight = 80;

struct Bounds {
    // The start values lose every min and max, so the first pixel found sets all four edges. If
    // nothing was drawn they stay as they are and match no real box.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// Lets googletest print both boxes when a comparison fails, instead of their raw bytes.
std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// The smallest box holding every pixel that is not `background`.
Bounds DrawnBounds(HDC dc, COLORREF background) {
    Bounds b;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (GetPixel(dc, INT16(x), INT16(y)) == background) continue;
            // Right and bottom are exclusive, hence the + 1: a single pixel at (5,7) gives
            // (5,7)-(6,8), so right - left is the width.
            b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1), std::max(b.bottom, y + 1)};
        }
    }
    return b;
}

int CountPixels(HDC dc, COLORREF colour) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y) {
        // The comparison binds looser than the call but tighter than +=, so each matching pixel
        // adds 1 and every other adds 0.
        for (int x = 0; x < kWidth; ++x) n += GetPixel(dc, INT16(x), INT16(y)) == colour;
    }
    return n;
}

class TextTest : public BothDepths {
protected:
    void SetUp() override {
        BothDepths::SetUp();
        dc_ = std::make_unique<MemoryDC>(kWidth, kHeight);
        Clear();
    }
    void Clear() {
        const RECT all{0, 0, kWidth, kHeight};
        HBRUSH blue = CreateSolidBrush(kBlue);
        FillRect(*dc_, &all, blue);
        // FillRect takes the brush as an argument, so it is never selected into the DC and can be
        // deleted at once.
        DeleteObject(blue);
    }
    HDC dc() const { return *dc_; }
    std::unique_ptr<MemoryDC> dc_;
};

TEST_P(TextTest, DefaultAttributesAreBlackTextOnOpaqueWhiteInTheSystemFont) {
    EXPECT_EQ(kBlack, GetTextColor(dc()));
    EXPECT_EQ(RGB(255, 255, 255), GetBkColor(dc()));
    EXPECT_EQ(OPAQUE, GetBkMode(dc()));
    // 0 is TA_LEFT, TA_TOP and TA_NOUPDATECP together.
    EXPECT_EQ(0, GetTextAlign(dc()));
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc(), &tm));
    EXPECT_EQ(16, tm.tmHeight);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 4);
    EXPECT_EQ(16, HIWORD(GetTextExtent(dc(), "Hello", 5)));
}

TEST_P(TextTest, CentredOnTheCurrentPositionWithAnOpaqueBox) {
    const char* text = "Loading Image: PICTURE.JPG";
    const INT16 length = INT16(std::strlen(text));
    SetBkColor(dc(), kRed);
    SetTextAlign(dc(), TA_CENTER | TA_UPDATECP | TA_TOP);
    MoveTo(dc(), 120, 30);
    // With TA_UPDATECP the 0, 0 passed here is ignored and the text is placed at the current
    // position, (120,30).
    ASSERT_TRUE(TextOut(dc(), 0, 0, text, length));
    const DWORD extent = GetTextExtent(dc(), text, length);
    const int w = LOWORD(extent);
    const int h = HIWORD(extent);
    // The half width is rounded down before it is subtracted. A width of 181 would give a box from
    // 120 - 90 = 30 to 30 + 181 = 211.
    EXPECT_EQ((Bounds{120 - w / 2, 30, 120 - w / 2 + w, 30 + h}), DrawnBounds(dc(), kBlue));
    // Inside the box only the background and the ink, and both of them.
    EXPECT_EQ(w * h, CountPixels(dc(), kRed) + CountPixels(dc(), kBlack));
    EXPECT_GT(CountPixels(dc(), kBlack), 20);
    EXPECT_GT(CountPixels(dc(), kRed), w * h / 2);
    EXPECT_EQ(MAKELONG(120, 30), GetCurrentPosition(dc()));  // centred text leaves the position
}

TEST_P(TextTest, AlignmentPlacesTheBoxAroundTheReferencePoint) {
    struct Case {
        const char* name;
        UINT align;
        // Counted in half widths so that centring stays an integer: 0 keeps the left edge at x, -1
        // moves it left by half the box, -2 by the whole box.
        int dx;  // box left minus x, in widths / 2
        bool baseline;
        bool bottom;
    };
    const Case cases[] = {
        {"left top", TA_LEFT | TA_TOP, 0, false, false},
        {"right top", TA_RIGHT | TA_TOP, -2, false, false},
        {"centre bottom", TA_CENTER | TA_BOTTOM, -1, false, true},
        {"left baseline", TA_LEFT | TA_BASELINE, 0, true, false},
    };
    TEXTMETRIC tm;
    GetTextMetrics(dc(), &tm);
    SetBkColor(dc(), kRed);
    const DWORD extent = GetTextExtent(dc(), "Wide", 4);
    const int w = LOWORD(extent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the bounds would also take in the boxes of the earlier cases.
        Clear();
        SetTextAlign(dc(), c.align);
        TextOut(dc(), 100, 40, "Wide", 4);
        // The product is formed first and the division truncates toward zero. For a width of 41,
        // centring gives 100 - 20 = 80, the same as 100 - w / 2.
        const int left = 100 + c.dx * w / 2;
        // TA_BOTTOM makes y the exclusive lower edge: with a height of 16 the box covers rows 24
        // to 39. TA_BASELINE puts the top one ascent above y.
        const int top = c.bottom ? 40 - tm.tmHeight : c.baseline ? 40 - tm.tmAscent : 40;
        EXPECT_EQ((Bounds{left, top, left + w, top + tm.tmHeight}), DrawnBounds(dc(), kBlue));
    }
}

TEST_P(TextTest, UpdateCpMovesThePositionPastLeftAlignedText) {
    SetBkColor(dc(), kRed);
    TextOut(dc(), 10, 10, "ab", 2);
    std::vector<COLORREF> once;
    // Row 20 cuts through the text, whose 16 pixel high box starts at row 10. This one row serves
    // as the reference for the two-part drawing below.
    for (int x = 0; x < kWidth; ++x) once.push_back(GetPixel(dc(), INT16(x), 20));
    Clear();
    SetTextAlign(dc(), TA_UPDATECP);
    MoveTo(dc(), 10, 10);
    TextOut(dc(), 0, 0, "a", 1);
    // Starts where the "a" ended, because the call before moved the current position. Any gap or
    // overlap between the two would shift the columns compared below.
    TextOut(dc(), 0, 0, "b", 1);
    EXPECT_EQ(MAKELONG(WORD(10 + LOWORD(GetTextExtent(dc(), "ab", 2))), 10), GetCurrentPosition(dc()));
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(once[std::size_t(x)], GetPixel(dc(), INT16(x), 20)) << x;
}

TEST_P(TextTest, TransparentModeDrawsOnlyTheInk) {
    SetBkMode(dc(), TRANSPARENT);
    TextOut(dc(), 5, 5, "Ink", 3);
    // The background colour is still the default white, so an opaque box would show up as white
    // pixels.
    EXPECT_EQ(0, CountPixels(dc(), RGB(255, 255, 255)));
    EXPECT_GT(CountPixels(dc(), kBlack), 10);
}

TEST_P(TextTest, DialogFontsAreSmallerThanTheSystemFont) {
    for (const char* face : {"MS Sans Serif", "Helv"}) {
        SCOPED_TRACE(face);
        // A negative height asks for a character height of 11 rather than a cell height. The cell
        // reported by tmHeight also holds the internal leading, which is why 12 to 14 is accepted
        // below.
        HFONT font = CreateFont(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, face);
        ASSERT_TRUE(font);
        HFONT previous = HFONT(SelectObject(dc(), font));
        TEXTMETRIC tm;
        GetTextMetrics(dc(), &tm);
        EXPECT_GE(tm.tmHeight, 12);
        EXPECT_LE(tm.tmHeight, 14);
        // A font has to be out of every DC before it is deleted, so the previous one goes back
        // first.
        SelectObject(dc(), previous);
        EXPECT_TRUE(DeleteObject(font));
    }
}

TEST_P(TextTest, HighCharactersOfTheCodePageHaveGlyphs) {
    SetBkMode(dc(), TRANSPARENT);
    // Byte 0x80 is the euro sign in Windows code page 1252, outside the ASCII range.
    const char euro[] = "\x80";
    TextOut(dc(), 5, 5, euro, 1);
    EXPECT_GT(CountPixels(dc(), kBlack), 5);
}

// What a text leaves on the DC, row by row.
std::vector<COLORREF> Pixels(HDC dc) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) pixels.push_back(GetPixel(dc, INT16(x), INT16(y)));
    }
    return pixels;
}

TEST_P(TextTest, WideTextDrawsTheCodePagesCharactersAlikeAndTheOthersToo) {
    SetBkColor(dc(), kRed);
    TextOut(dc(), 5, 5, "Caf\xE9 \x80", 6);
    const std::vector<COLORREF> ansi = Pixels(dc());
    Clear();
    // The é has the same number in both encodings, but the euro is 0x80 in the code page and
    // U+20AC here, so equal pictures need a real conversion and not just widened bytes.
    const std::u16string same = u"Caf\xE9 \x20AC";
    ASSERT_TRUE(TextOutW(dc(), 5, 5, same.c_str(), INT16(same.size())));
    EXPECT_TRUE(ansi == Pixels(dc()));
    SIZE size;
    ASSERT_TRUE(GetTextExtentPointW(dc(), same.c_str(), INT16(same.size()), &size));
    // GetTextExtent packs the width into the low word and the height into the high word, so the
    // SIZE is packed the same way to compare both at once.
    EXPECT_EQ(GetTextExtent(dc(), "Caf\xE9 \x80", 6), MAKELONG(WORD(size.cx), WORD(size.cy)));

    // Cyrillic, which the code page lacks: glyphs of their own, not those of
    // the characters the code units would be cut to.
    const std::u16string photo = u"\u0424\u043E\u0442\u043E";
    Clear();
    SetBkMode(dc(), TRANSPARENT);
    TextOutW(dc(), 5, 5, photo.c_str(), INT16(photo.size()));
    const std::vector<COLORREF> cyrillic = Pixels(dc());
    EXPECT_GT(CountPixels(dc(), kBlack), 20);
    Clear();
    // The low bytes of the four Cyrillic code units: U+0424 cut to 0x24, U+043E to 0x3E, U+0442 to
    // 0x42. Drawing "$>B>" shows what truncation would have produced.
    TextOut(dc(), 5, 5, "\x24\x3E\x42\x3E", 4);
    EXPECT_FALSE(cyrillic == Pixels(dc()));
}

struct PlaceCase {
    const char* name;
    UINT format;
};

TEST_P(TextTest, DrawTextPlacesASingleLineInItsRectangle) {
    const RECT box{20, 10, 220, 70};
    const PlaceCase cases[] = {
        {"left", DT_LEFT | DT_SINGLELINE},     {"centre", DT_CENTER | DT_SINGLELINE},
        {"right", DT_RIGHT | DT_SINGLELINE},   {"centre, vertical centre", DT_CENTER | DT_VCENTER | DT_SINGLELINE},
        {"bottom", DT_BOTTOM | DT_SINGLELINE},
    };
    SetBkColor(dc(), kRed);
    const DWORD extent = GetTextExtent(dc(), "Place", 5);
    const int w = LOWORD(extent);
    const int h = HIWORD(extent);
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        // DrawText takes the rectangle by pointer, so each case works on its own copy and the
        // expected values come from the untouched box.
        RECT r = box;
        EXPECT_EQ(h, DrawText(dc(), "Place", -1, &r, c.format));
        // DT_LEFT and DT_TOP are 0 and cannot be tested with &, so they are what remains when no
        // other flag matches.
        const int left = (c.format & DT_CENTER)  ? (box.left + box.right - w) / 2
                         : (c.format & DT_RIGHT) ? box.right - w
                                                 : box.left;
        // For a text 16 high, vertical centring gives (10 + 70 - 16) / 2 = 32, and DT_BOTTOM gives
        // 70 - 16 = 54.
        const int top = (c.format & DT_VCENTER)  ? (box.top + box.bottom - h) / 2
                        : (c.format & DT_BOTTOM) ? box.bottom - h
                                                 : box.top;
        EXPECT_EQ((Bounds{left, top, left + w, top + h}), DrawnBounds(dc(), kBlue));
    }
}

TEST_P(TextTest, DrawTextBreaksLinesAndMeasures) {
    const int h = HIWORD(GetTextExtent(dc(), "x", 1));
    struct Case {
        const char* name;
        const char* text;
        UINT format;
        // 0 means that the exact count is not checked, because where words break depends on the
        // font's widths.
        int lines;
    };
    const Case cases[] = {
        {"one line", "No break here", DT_LEFT, 1},
        {"newlines", "one\ntwo\r\nthree", DT_LEFT, 3},
        {"single line ignores newlines", "one\ntwo", DT_SINGLELINE, 1},
        {"word break", "the quick brown fox jumps over the lazy dog again and again", DT_WORDBREAK, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rectangle starts with no height; DT_CALCRECT draws nothing and moves the bottom down
        // to fit the text.
        RECT r{10, 5, 110, 5};
        const int height = DrawText(dc(), c.text, -1, &r, c.format | DT_CALCRECT);
        EXPECT_EQ(height, r.bottom - r.top);
        if (c.lines > 0) {
            EXPECT_EQ(c.lines * h, height);
        }
        if (c.format & DT_WORDBREAK) {
            EXPECT_GE(height, 3 * h);
            EXPECT_LE(r.right, 110);
        }
    }
    // A word wider than the rectangle stays whole.
    RECT narrow{0, 0, 5, 0};
    DrawText(dc(), "Unbreakable", -1, &narrow, DT_WORDBREAK | DT_CALCRECT);
    // The right edge grows past the 5 pixels given, to the full width of the word.
    EXPECT_EQ(LOWORD(GetTextExtent(dc(), "Unbreakable", 11)), narrow.right);
    EXPECT_EQ(h, narrow.bottom);
}

TEST_P(TextTest, PrefixesAreUnderlinedUnlessNoPrefix) {
    RECT plain{0, 0, 200, 0};
    DrawText(dc(), "File", -1, &plain, DT_CALCRECT);
    RECT prefixed{0, 0, 200, 0};
    DrawText(dc(), "&File", -1, &prefixed, DT_CALCRECT);
    RECT literal{0, 0, 200, 0};
    DrawText(dc(), "&File", -1, &literal, DT_CALCRECT | DT_NOPREFIX);
    // The & only marks the next letter and adds no width; with DT_NOPREFIX it is measured as a
    // character.
    EXPECT_EQ(plain.right, prefixed.right);
    EXPECT_GT(literal.right, plain.right);

    SetBkMode(dc(), TRANSPARENT);
    RECT r{10, 10, 200, 60};
    DrawText(dc(), "File", -1, &r, DT_LEFT);
    const int withoutUnderline = CountPixels(dc(), kBlack);
    Clear();
    DrawText(dc(), "&File", -1, &r, DT_LEFT);
    const int withUnderline = CountPixels(dc(), kBlack);
    const int fWidth = LOWORD(GetTextExtent(dc(), "F", 1));
    EXPECT_GT(withUnderline, withoutUnderline);
    // The underline can add at most one row as wide as the F, and fewer pixels where it meets ink
    // already there.
    EXPECT_LE(withUnderline - withoutUnderline, fWidth);
    Clear();
    DrawText(dc(), "A&&B", -1, &r, DT_LEFT | DT_CALCRECT);
    // A doubled & stands for one literal &, so the width is that of "A&B".
    EXPECT_EQ(LOWORD(GetTextExtent(dc(), "A&B", 3)), r.right - r.left);
}

TEST_P(TextTest, DrawTextClipsToItsRectangleUnlessNoClip) {
    SetBkColor(dc(), kRed);
    RECT r{10, 10, 30, 20};
    DrawText(dc(), "Much too long for the box", -1, &r, DT_LEFT);
    // The rectangle is 20 wide and 10 high, smaller than the text both ways, so the opaque box is
    // cut at the right and at the bottom and fills it exactly.
    EXPECT_EQ((Bounds{10, 10, 30, 20}), DrawnBounds(dc(), kBlue));
    Clear();
    DrawText(dc(), "Much too long for the box", -1, &r, DT_LEFT | DT_NOCLIP);
    EXPECT_GT(DrawnBounds(dc(), kBlue).right, 30);
}

// TEST_P only defines the tests; they run once the suite is instantiated with parameters.
GDI_BOTH_DEPTHS(TextTest);

}  // namespace
}  // namespace gdi_test
