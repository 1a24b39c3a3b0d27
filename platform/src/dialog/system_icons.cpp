/*
 * Draws the standard icons in code as grids of 32 by 32 letters, each letter standing for a
 * colour. A request checks the identifier, builds the picture the first time and returns the kept
 * one afterwards. Building lays down a base shape and then a glyph or cross over it, so the order
 * of the drawing calls matters. Finished icons stay for the life of the program, which keeps the
 * returned pointers good.
 */
#include "dialog/system_icons.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "platform/dialog.h"

namespace platform::dlg {
namespace {

constexpr int kSize = 32;

// Each letter pairs with the colour at the same index in `kColours`, so 'r' at 2 is red. A new
// letter needs an entry in both, at the same place.
constexpr char kLegend[] = "kwrybg";
constexpr COLORREF kColours[] = {RGB(0, 0, 0),     RGB(255, 255, 255), RGB(255, 0, 0),
                                 RGB(255, 255, 0), RGB(0, 0, 255),     RGB(128, 128, 128)};

// Glyphs of 8 by 10 cells, drawn two pixels to a cell in the middle of the icon.
constexpr const char* kExclamation[10] = {"...##...", "..####..", "..####..", "..####..", "...##...",
                                          "...##...", "........", "...##...", "..####..", "...##..."};
constexpr const char* kQuestion[10] = {"..####..", ".##..##.", ".....##.", "....##..", "...##...",
                                       "...##...", "........", "...##...", "..####..", "...##..."};
constexpr const char* kInformation[10] = {"...##...", "...##...", "........", "..###...", "...##...",
                                          "...##...", "...##...", "...##...", "...##...", "..####.."};

using Art = std::array<std::string, kSize>;

Art Blank() {
    Art art;
    art.fill(std::string(kSize, ' '));
    return art;
}

// A disc with a black rim and a light shadow to the lower right.
void Disc(Art& art, char fill) {
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            double d = std::hypot(x - 14.5, y - 14.5);
            // The same circle moved 2 pixels right and down. It is tested last, so it shows only
            // where it sticks out beyond the rim, and it still fits in the 32 pixels.
            double shadow = std::hypot(x - 16.5, y - 16.5);
            if (d <= 12.5) {
                art[y][x] = fill;
            } else if (d <= 14.0) {
                art[y][x] = 'k';
            } else if (shadow <= 14.0) {
                art[y][x] = 'g';
            }
        }
    }
}

// A warning triangle with a black edge.
void Triangle(Art& art, char fill) {
    for (int y = 2; y < 30; ++y) {
        // Each side grows by 0.55 a row: at y = 17 it is 8.25, which fills columns 8 to 23 and
        // blackens 7 and 24.
        double half = (y - 2) * 0.55;
        for (int x = 0; x < kSize; ++x) {
            double dx = std::abs(x - 15.5);
            if (dx > half + 1.0) continue;
            art[y][x] = (dx > half - 0.5 || y >= 28) ? 'k' : fill;
        }
    }
}

// Covers columns 8 to 23 and 20 rows from `top`, which must be at most 12 to stay inside. A `top`
// of 5 centres it on the disc; 8 ends it at row 27, just above the triangle's black base.
void Glyph(Art& art, const char* const* glyph, char ink, int top) {
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 8; ++col) {
            if (glyph[row][col] != '#') continue;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) art[top + row * 2 + dy][8 + col * 2 + dx] = ink;
        }
    }
}

// A thick white cross over the disc: the stop sign.
void Cross(Art& art) {
    for (int i = 9; i <= 20; ++i) {
        for (int t = -1; t <= 1; ++t) {
            // The two strokes mirror each other about 14.5, the disc's centre: row 9 gets columns
            // 8 to 10 and 19 to 21.
            art[i][i + t] = 'w';
            art[i][29 - i + t] = 'w';
        }
    }
}

// A window: white inside, a blue title bar, a black frame.
void Window(Art& art) {
    for (int y = 4; y < 28; ++y) {
        for (int x = 2; x < 30; ++x) {
            bool edge = y == 4 || y == 27 || x == 2 || x == 29;
            art[y][x] = edge ? 'k' : (y < 10 ? 'b' : 'w');
        }
    }
}

// `resource` points into `rows`, and `rows` into the strings of `art`. A filled object must
// therefore not be copied or moved, which is why it lives on the heap behind a unique_ptr.
struct Made {
    Art art;
    std::array<const char*, kSize> rows{};
    IconResource resource{};
};

std::unique_ptr<Made> Make(UINT id) {
    auto made = std::make_unique<Made>(Made{Blank()});
    Art& art = made->art;
    switch (id) {
        case 32513:  // IDI_HAND
            Disc(art, 'r');
            Cross(art);
            break;
        case 32514:  // IDI_QUESTION
            Disc(art, 'w');
            Glyph(art, kQuestion, 'b', 5);
            break;
        case 32515:  // IDI_EXCLAMATION
            Triangle(art, 'y');
            Glyph(art, kExclamation, 'k', 8);
            break;
        case 32516:  // IDI_ASTERISK
            Disc(art, 'b');
            Glyph(art, kInformation, 'w', 5);
            break;
        default:  // IDI_APPLICATION
            Window(art);
            break;
    }
    // The pointers are taken only now that the object is in its final place.
    for (int y = 0; y < kSize; ++y) made->rows[y] = art[y].c_str();
    made->resource = IconResource{kSize, kSize, kLegend, kColours, made->rows.data()};
    return made;
}

}  // namespace

const IconResource* SystemIcon(UINT id) {
    constexpr UINT kFirst = 32512;
    constexpr UINT kCount = 5;
    if (id < kFirst || id >= kFirst + kCount) return nullptr;
    static std::array<std::unique_ptr<Made>, kCount> icons;
    // Identifier 32514 uses slot 2. The slot owns the icon, and callers only borrow it.
    std::unique_ptr<Made>& slot = icons[id - kFirst];
    if (!slot) slot = Make(id);
    return &slot->resource;
}

}  // namespace platform::dlg
