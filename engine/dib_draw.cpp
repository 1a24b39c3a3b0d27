#include "dib_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "dib.h"

namespace quillom {

StretchDibitsProc stretchDibits = StretchDIBits;

namespace {

// Painting coordinates are 16-bit: a picture wider or taller than this is
// drawn in tiles, each handed over as a picture of its own.
constexpr std::uint32_t kLargestCoordinate = 32767;
constexpr std::uint32_t kTileRows = 16384;

long double Ratio(INT16 shown, std::uint32_t size) { return static_cast<long double>(shown) / size; }

// The product rounded to double precision, then up to a whole number.
INT16 CeilProduct(std::uint64_t count, long double ratio) {
    return static_cast<INT16>(std::ceil(static_cast<double>(count * ratio)));
}

const BITMAPINFO* AsInfo(const BYTE* block) { return reinterpret_cast<const BITMAPINFO*>(block); }

struct Geometry {
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t stride;
    unsigned bytesPerPixel;
    long double rx;
    long double ry;
};

Geometry GeometryOf(const BYTE* dib, ShownRect shown) {
    const BITMAPINFOHEADER& header = DibHeader(dib);
    Geometry g;
    g.width = static_cast<std::uint32_t>(header.biWidth);
    g.height = static_cast<std::uint32_t>(header.biHeight);
    g.stride = RowStrideBytes(g.width, header.biBitCount);
    g.bytesPerPixel = header.biBitCount / 8;
    g.rx = Ratio(shown.width, g.width);
    g.ry = Ratio(shown.height, g.height);
    return g;
}

bool FitsCoordinates(const Geometry& g) { return g.width <= kLargestCoordinate && g.height <= kLargestCoordinate; }

// The header and colour table of the DIB, retold for a tile of it.
struct TileInfo {
    BYTE bytes[kStartupBlockBytes];
};

void DescribeTile(TileInfo& tile, const BYTE* dib, WORD bitsOffset, std::uint32_t width, std::uint32_t height) {
    std::memcpy(tile.bytes, dib, std::min<std::size_t>(bitsOffset, sizeof tile.bytes));
    BITMAPINFOHEADER header = DibHeader(dib);
    header.biWidth = static_cast<LONG>(width);
    header.biHeight = static_cast<LONG>(height);
    header.biSizeImage = static_cast<DWORD>(RowStrideBytes(width, header.biBitCount) * height);
    std::memcpy(tile.bytes, &header, sizeof header);
}

// Tall pictures: bands of whole rows, each a picture of its own. A tile
// covers the shown span between its own first and last row's edges.
void DrawTallRows(HDC dc, const BYTE* dib, WORD bitsOffset, std::uint32_t first, std::uint32_t count, ShownRect shown,
                  const Geometry& g) {
    TileInfo tile;
    for (std::uint32_t top = first; top < first + count; top += kTileRows) {
        std::uint32_t rows = std::min(kTileRows, first + count - top);
        const BYTE* bits = dib + bitsOffset + (g.height - top - rows) * g.stride;
        DescribeTile(tile, dib, bitsOffset, g.width, rows);
        INT16 y = CeilProduct(top, g.ry);
        INT16 height = static_cast<INT16>(CeilProduct(top + rows, g.ry) - y);
        stretchDibits(dc, shown.x, static_cast<INT16>(shown.y + y), CeilProduct(g.width, g.rx), height, 0, 0,
                      static_cast<INT16>(g.width), static_cast<INT16>(rows), bits, AsInfo(tile.bytes), DIB_RGB_COLORS,
                      SRCCOPY);
    }
}

// Wide pictures: each row in pieces of at most 32 767 pixels.
void DrawWideRows(HDC dc, const BYTE* dib, WORD bitsOffset, std::uint32_t first, std::uint32_t count, ShownRect shown,
                  const Geometry& g) {
    TileInfo tile;
    for (std::uint32_t row = first; row < first + count; ++row) {
        const BYTE* rowBits = dib + bitsOffset + (g.height - 1 - row) * g.stride;
        INT16 y = CeilProduct(row, g.ry);
        INT16 height = static_cast<INT16>(CeilProduct(row + 1, g.ry) - y);
        for (std::uint32_t left = 0; left < g.width; left += kLargestCoordinate) {
            std::uint32_t columns = std::min(kLargestCoordinate, g.width - left);
            INT16 x = CeilProduct(left, g.rx);
            INT16 width = static_cast<INT16>(CeilProduct(left + columns, g.rx) - x);
            DescribeTile(tile, dib, bitsOffset, columns, 1);
            stretchDibits(dc, static_cast<INT16>(shown.x + x), static_cast<INT16>(shown.y + y), width, height, 0, 0,
                          static_cast<INT16>(columns), 1, rowBits + std::uint64_t(left) * g.bytesPerPixel,
                          AsInfo(tile.bytes), DIB_RGB_COLORS, SRCCOPY);
        }
    }
}

}  // namespace

void DrawDibRows(HDC dc, const BYTE* dib, WORD bitsOffset, std::uint32_t firstRow, std::uint32_t rowCount,
                 ShownRect shown) {
    Geometry g = GeometryOf(dib, shown);
    if (FitsCoordinates(g)) {
        // Each band's top and height are rounded up on their own, so the last
        // band may reach a row (or a column) past the shown picture, where
        // nothing would ever erase it: such a band stops at the picture's edge.
        INT16 top = CeilProduct(firstRow, g.ry);
        INT16 height = std::min<INT16>(CeilProduct(rowCount, g.ry), static_cast<INT16>(shown.height - top));
        INT16 width = std::min<INT16>(CeilProduct(g.width, g.rx), shown.width);
        stretchDibits(dc, shown.x, static_cast<INT16>(shown.y + top), width, height, 0,
                      static_cast<INT16>(g.height - firstRow - rowCount), static_cast<INT16>(g.width),
                      static_cast<INT16>(rowCount), dib + bitsOffset, AsInfo(dib), DIB_RGB_COLORS, SRCCOPY);
    } else if (g.width <= kLargestCoordinate) {
        DrawTallRows(dc, dib, bitsOffset, firstRow, rowCount, shown, g);
    } else {
        DrawWideRows(dc, dib, bitsOffset, firstRow, rowCount, shown, g);
    }
}

void DrawWholeDib(HDC dc, const BYTE* dib, WORD bitsOffset, ShownRect shown) {
    Geometry g = GeometryOf(dib, shown);
    if (!FitsCoordinates(g)) {
        DrawDibRows(dc, dib, bitsOffset, 0, g.height, shown);
        return;
    }
    stretchDibits(dc, shown.x, shown.y, shown.width, shown.height, 0, 0, static_cast<INT16>(g.width),
                  static_cast<INT16>(g.height), dib + bitsOffset, AsInfo(dib), DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace quillom
