#!/usr/bin/env python3
"""Draws the program's artwork and writes it as C++ data beside this script.

The class icon (32 x 32) is a framed photograph of a lake under hills and a
sun. The setup dialog's logo (300 x 44, 16 colours) shows the same picture
beside the program's name, a line of small capitals and a ripple. The setup
dialog copies only as much of the logo as its frame measures (258 x 42 pixels
with the dialog font's units), so everything that matters stays in that part.

Both files hold the pictures as rows of characters, one character a pixel, so
that a change shows in a review. Run this script after changing it:

    saver/res/make_artwork.py
"""

import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent

# The 16 colours, by the character that stands for each in the rows.
PALETTE = [
    ("k", "black", (0, 0, 0)),
    ("m", "maroon", (128, 0, 0)),
    ("d", "dark green", (0, 128, 0)),
    ("o", "olive", (128, 128, 0)),
    ("n", "navy", (0, 0, 128)),
    ("p", "purple", (128, 0, 128)),
    ("t", "teal", (0, 128, 128)),
    ("s", "silver", (192, 192, 192)),
    ("a", "grey", (128, 128, 128)),
    ("r", "red", (255, 0, 0)),
    ("g", "green", (0, 255, 0)),
    ("y", "yellow", (255, 255, 0)),
    ("b", "blue", (0, 0, 255)),
    ("f", "fuchsia", (255, 0, 255)),
    ("c", "cyan", (0, 255, 255)),
    ("w", "white", (255, 255, 255)),
]

# A 5 x 7 pixel font: the letters the artwork writes.
GLYPHS = {
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "u": [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "m": [".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#...#"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


class Canvas:
    def __init__(self, width, height, fill):
        self.width = width
        self.height = height
        self.rows = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def rect(self, left, top, right, bottom, colour):
        """Fills left..right-1, top..bottom-1."""
        for y in range(top, bottom):
            for x in range(left, right):
                self.put(x, y, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(cy - radius, cy + radius + 1):
            for x in range(cx - radius, cx + radius + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius + radius:
                    self.put(x, y, colour)

    def text(self, x, y, text, colour, scale=1, advance=6, shadow=None):
        for char in text:
            glyph = GLYPHS[char]
            for gy, line in enumerate(glyph):
                for gx, bit in enumerate(line):
                    if bit != "#":
                        continue
                    for sy in range(scale):
                        for sx in range(scale):
                            px, py = x + gx * scale + sx, y + gy * scale + sy
                            if shadow:
                                self.put(px + 1, py + 1, shadow)
                            self.put(px, py, colour)
            x += advance * scale

    def paste(self, other, left, top, transparent):
        for y, row in enumerate(other.rows):
            for x, colour in enumerate(row):
                if colour != transparent:
                    self.put(left + x, top + y, colour)

    def lines(self):
        return ["".join(row) for row in self.rows]


def framed_lake():
    """The 32 x 32 motif: a photograph in a black frame with a white mount."""
    c = Canvas(32, 32, " ")
    c.rect(3, 4, 32, 32, "a")  # the frame's shadow
    c.rect(1, 2, 30, 30, "k")  # the frame
    c.rect(2, 3, 29, 29, "w")  # the mount
    c.rect(4, 5, 27, 27, "c")  # sky
    c.disc(20, 9, 3, "y")  # sun
    for x in range(4, 27):
        far = 11 + abs(x - 10) // 2  # the far hill, its top at x 10
        near = 14 + abs(x - 22) // 2  # the near hill, its top at x 22
        c.rect(x, max(far, 5), x + 1, 20, "d")
        c.rect(x, max(near, 5), x + 1, 20, "g")
    c.rect(4, 20, 27, 27, "b")  # the lake
    for y, start in ((21, 6), (23, 12), (25, 7)):  # ripples
        for x in range(start, 27, 8):
            c.rect(x, y, min(x + 4, 27), y + 1, "t")
    for x, y in ((17, 21), (21, 22), (19, 24)):  # the sun's glints on the water
        c.rect(x, y, x + 2, y + 1, "w")
    c.rect(4, 20, 27, 21, "n")  # the shore
    return c


def logo(motif):
    c = Canvas(300, 44, "w")
    c.paste(motif, 6, 6, " ")
    c.text(48, 5, "Quillomere", "n", scale=3, shadow="s")
    c.text(50, 30, "JPEG PHOTO SCREEN SAVER", "t", advance=7)
    # A ripple under the writing, to the logo's right edge.
    wave = [0, 0, 1, 1, 1, 1, 0, 0]
    for x in range(48, 300):
        c.put(x, 38 + wave[x % 8], "c")
        c.put(x, 39 + wave[(x + 4) % 8], "t")
    return c


def legend_lines():
    return "\n".join(
        f"    {{'{char}', RGB({r}, {g}, {b})}},  // {name}" for char, name, (r, g, b) in PALETTE
    )


HEADER = "// Written by saver/res/make_artwork.py: change the script and run it again.\n"


def write_icon(motif):
    rows = "\n".join(f'    "{line}",' for line in motif.lines())
    legend = "".join(char for char, _, _ in PALETTE)
    colours = "\n".join(f"    RGB({r}, {g}, {b}),  // {char} {name}" for char, name, (r, g, b) in PALETTE)
    text = f"""{HEADER}// The saver's icon, 32 x 32: a framed photograph of a lake under hills and a
// sun. A blank is transparent.
#include "res/resources.h"

namespace {{

constexpr char kLegend[] = "{legend}";

constexpr COLORREF kColours[] = {{
{colours}
}};

// clang-format off
constexpr const char* kRows[] = {{
{rows}
}};
// clang-format on

}}  // namespace

const IconResource SaverIcon{{32, 32, kLegend, kColours, kRows}};
"""
    (HERE / "saver_icon.cpp").write_text(text)


def write_logo(picture):
    rows = "\n".join(f'    "{line}",' for line in picture.lines())
    text = f"""{HEADER}// The setup dialog's logo, 300 x 44 pixels in 16 colours: the icon's
// photograph, the program's name, "JPEG PHOTO SCREEN SAVER" and a ripple.
#include "res/pixel_art.h"
#include "res/resources.h"

namespace {{

constexpr PixelArtColour kLegend[] = {{
{legend_lines()}
}};

// clang-format off
constexpr const char* kRows[] = {{
{rows}
}};
// clang-format on

constexpr auto kPackedDib = PackDib4<300, 44>(kRows, kLegend);

}}  // namespace

const BitmapResource LogoBitmap{{kPackedDib.data(), kPackedDib.size()}};
"""
    (HERE / "logo_bitmap.cpp").write_text(text)


def main():
    motif = framed_lake()
    write_icon(motif)
    write_logo(logo(motif))
    # The tree's style, so that the files pass its format check as written.
    subprocess.run(["clang-format", "-i", str(HERE / "saver_icon.cpp"), str(HERE / "logo_bitmap.cpp")], check=True)


if __name__ == "__main__":
    main()
