// StretchDIBits: any rectangle of a packed DIB painted into any rectangle of
// a DC with nearest sampling. The column map, the row map and the colour
// translation are made once per call; rows that repeat the row above are
// copied, and 1:1 rows skip the column map.
#include <cstring>
#include <optional>

#include "gdi/clip.h"
#include "gdi/dib_colours.h"
#include "gdi/drawing.h"
#include "gdi/palette_match.h"
#include "gdi/row_convert.h"
#include "gdi/stretch_plan.h"

using namespace platform::gdi;

namespace {

// DIB rows as one byte per pixel (1- and 4-bit rows unpacked) or as bytes.
class RowSource {
public:
    // Keeps a reference to the view, so the DibView must outlive this object. The buffer is sized
    // only for DIBs below 8 bits per pixel, since deeper rows are handed out in place.
    explicit RowSource(const DibView& dib) : dib_(dib) {
        if (dib.bitCount < 8) unpacked_.resize(std::size_t(dib.width));
    }

    // For packed rows the result points into the one shared buffer, which the next call
    // overwrites. PaintRows keeps to this by using up a source row before it asks for another.
    const std::uint8_t* Row(int y) {
        if (dib_.bitCount >= 8) return dib_.Row(y);
        const std::uint8_t* packed = dib_.Row(y);
        const int perByte = 8 / dib_.bitCount;
        const int mask = (1 << dib_.bitCount) - 1;
        for (int x = 0; x < dib_.width; ++x) {
            // The leftmost pixel sits in the highest bits of its byte. With 4 bits, x = 0 shifts
            // by 4 and x = 1 by 0; with 1 bit, x = 10 reads byte 1 shifted by 7 - 2 = 5.
            const int shift = (perByte - 1 - x % perByte) * dib_.bitCount;
            unpacked_[std::size_t(x)] = std::uint8_t((packed[x / perByte] >> shift) & mask);
        }
        return unpacked_.data();
    }

private:
    const DibView& dib_;
    std::vector<std::uint8_t> unpacked_;
};

// Goes through the non-const row accessors, so the surface first writes any zeros it owes and
// stops treating the row as known zero.
template <class Out>
Out* RowOf(Surface& surface, int y) {
    if constexpr (sizeof(Out) == 4) {
        return surface.Row32(y);
    } else {
        return surface.Row(y);
    }
}

// Paints every clipped part of the plan's destination, one row span at a
// time through `span(out, sourceRow, columns, count)`.
template <class Out, class Span>
void PaintRows(const DrawTarget& target, const StretchPlan& plan, RowSource& source, Span&& span) {
    const Box& dest = plan.dest;
    ForEachClipped(target, dest, [&](const Box& part) {
        // Columns are counted from dest.left and limited to those whose source lies inside the
        // DIB; pixels beyond them keep what the surface held. With dest.left 10, a part from 12 to
        // 20 and firstColumn 5, c0 is 5; c1 is at most 10.
        const int c0 = std::max(part.left - dest.left, plan.firstColumn);
        const int c1 = std::min(part.right - dest.left, plan.endColumn);
        if (c0 >= c1) return;
        const std::size_t bytes = std::size_t(c1 - c0) * sizeof(Out);
        // The row memory starts anew for each clipped part: parts may cover different columns, so
        // a row painted in one cannot be copied into another.
        int previousY = -1;
        const Out* previous = nullptr;
        for (int row = part.top; row < part.bottom; ++row) {
            const int y = plan.rows[std::size_t(row - dest.top)];
            // A row that shows nothing of the DIB is skipped, and the next visible row is sampled
            // afresh.
            if (y < 0) {
                previousY = -1;
                continue;
            }
            Out* out = RowOf<Out>(*target.surface, row) + dest.left + c0;
            // The copy comes from the destination row just painted, over the same columns, so it
            // is already in the surface's format. Two source rows stretched to four give the map
            // 0, 0, 1, 1: two rows are sampled and two copied.
            if (y == previousY) {
                std::memcpy(out, previous, bytes);
            } else {
                // The map is advanced by c0 to match the output pointer, so columns[0] belongs to
                // out[0] inside every span.
                span(out, source.Row(y), plan.columns->data() + c0, c1 - c0);
            }
            previousY = y;
            previous = out;
        }
    });
}

// True when each of the first `size` entries maps to its own index, so that translating a pixel
// would not change it.
bool IsIdentity(const std::array<DevicePixel, 256>& table, int size) {
    for (int i = 0; i < size; ++i) {
        if (table[std::size_t(i)] != DevicePixel(i)) return false;
    }
    return true;
}

template <class Out>
void PaintIndexed(const DrawTarget& target, const StretchPlan& plan, RowSource& source,
                  const std::array<DevicePixel, 256>& colours) {
    // A table of the surface's own pixel type stays small in the cache.
    std::array<Out, 256> table;
    for (std::size_t i = 0; i < 256; ++i) table[i] = Out(colours[i]);
    const Out* __restrict lut = table.data();
    // All 256 entries must match, as the copy looks at no pixel value. In the 1:1 case
    // neighbouring columns read neighbouring source pixels, so the offset of the first column
    // serves the whole span.
    if (plan.oneToOne && sizeof(Out) == 1 && IsIdentity(colours, 256)) {
        PaintRows<Out>(target, plan, source, [](Out* out, const std::uint8_t* in, const int* columns, int n) {
            std::memcpy(out, in + columns[0], std::size_t(n));
        });
    } else if (plan.oneToOne) {
        PaintRows<Out>(target, plan, source, [lut](Out* out, const std::uint8_t* in, const int* columns, int n) {
            if constexpr (sizeof(Out) == 4) {
                LookUpWords(out, in + columns[0], n, lut);
            } else {
                LookUpBytes(out, in + columns[0], n, lut);
            }
        });
    } else {
        PaintRows<Out>(
            target, plan, source,
            [lut](Out* __restrict out, const std::uint8_t* __restrict in, const int* __restrict columns, int n) {
                // Two lookups per pixel: the column map gives the byte to read, and the table
                // turns that byte into a device pixel.
                for (int i = 0; i < n; ++i) out[i] = lut[in[columns[i]]];
            });
    }
}

// `step` is the size of a source pixel in bytes. The 1:1 path picks its converter once per call
// and passes only the first column's offset; the stretched path hands over the whole map.
void PaintTrueColourToXrgb(const DrawTarget& target, const StretchPlan& plan, RowSource& source, int step,
                           std::size_t stride) {
    if (plan.oneToOne) {
        const auto convert = step == 3 ? BgrToXrgb : BgrxToXrgb;
        PaintRows<std::uint32_t>(target, plan, source,
                                 [convert](std::uint32_t* out, const std::uint8_t* in, const int* columns, int n) {
                                     convert(out, in + columns[0], n);
                                 });
        return;
    }
    const int rowBytes = int(stride);
    PaintRows<std::uint32_t>(target, plan, source,
                             [=](std::uint32_t* out, const std::uint8_t* in, const int* columns, int n) {
                                 SampledToXrgb(out, in, columns, n, step, rowBytes);
                             });
}

// True-colour DIBs on byte-wide surfaces: nearest palette colour or black and white.
template <class ToByte>
void PaintTrueColourToBytes(const DrawTarget& target, const StretchPlan& plan, RowSource& source, ToByte toByte) {
    PaintRows<std::uint8_t>(target, plan, source,
                            [&toByte](std::uint8_t* out, const std::uint8_t* in, const int* columns, int n) {
                                for (int i = 0; i < n; ++i) {
                                    const std::uint8_t* p = in + columns[i];
                                    // The source bytes lie in the order blue, green, red, hence
                                    // the reversed indices.
                                    out[i] = toByte(Rgb{p[2], p[1], p[0]});
                                }
                            });
}

// The plan's offsets must fit what RowSource returns. Indexed rows come as one byte per pixel
// whatever their depth, so the size passed is 1; a 24-bit DIB passes 3, and its pixel 5 lies at
// offset 15.
void Paint(Drawing& d, const DibView& dib, UINT usage, const StretchRequest& request) {
    RowSource source(dib);
    const PixelFormat format = d.Format();
    if (dib.Indexed()) {
        const StretchPlan plan = PlanStretch(request, dib, 1);
        const auto colours = IndexedDibColours(dib, usage, *d.dc, format);
        if (format == PixelFormat::Xrgb32) {
            PaintIndexed<std::uint32_t>(d.target, plan, source, colours);
        } else {
            PaintIndexed<std::uint8_t>(d.target, plan, source, colours);
        }
        return;
    }
    const int step = dib.bitCount / 8;
    const StretchPlan plan = PlanStretch(request, dib, step);
    if (format == PixelFormat::Xrgb32) {
        PaintTrueColourToXrgb(d.target, plan, source, step, dib.stride);
    } else if (format == PixelFormat::Indexed8) {
        // One matcher is built per call and captured by reference, so all rows go through the same
        // object.
        Nearest555 nearest(PaletteOf(*d.dc));
        PaintTrueColourToBytes(d.target, plan, source, [&nearest](Rgb c) { return nearest(c); });
    } else {
        PaintTrueColourToBytes(d.target, plan, source, [](Rgb c) { return MonoOf(c); });
    }
}

}  // namespace

// Zero or negative extents and any operation but SRCCOPY return 0 before anything is read or
// drawn. Success returns the requested source height, however few rows clipping or the DIB's edges
// let through.
INT16 StretchDIBits(HDC hdc, INT16 xDest, INT16 yDest, INT16 destWidth, INT16 destHeight, INT16 xSrc, INT16 ySrc,
                    INT16 srcWidth, INT16 srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    if (rop != SRCCOPY || destWidth <= 0 || destHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return 0;
    DibView dib;
    if (!ReadDib(info, bits, usage, dib)) return 0;
    Drawing d(hdc);
    if (!d) return 0;
    StretchRequest request;
    // The 16-bit arguments are added as int, so 32000 + 1000 gives 33000 instead of wrapping.
    request.dest = d.target.ToDevice(xDest, yDest, xDest + destWidth, yDest + destHeight);
    request.srcX = xSrc;
    request.srcY = ySrc;
    request.srcWidth = srcWidth;
    request.srcHeight = srcHeight;
    Paint(d, dib, usage, request);
    return srcHeight;
}
