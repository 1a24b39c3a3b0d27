#include "decode_pass_quantiser.h"

#include <algorithm>
#include <cstring>

namespace quillom {
namespace {

// Colours are counted in cells of 5 bits of red, 6 of green and 5 of blue.
// Axes are in that order (0 red, 1 green, 2 blue); pixels are stored blue,
// green, red.
constexpr int kAxes = 3;
constexpr int kCellBits[kAxes] = {5, 6, 5};
constexpr int kCellShift[kAxes] = {3, 2, 3};
constexpr int kCells = 1 << 16;
// How much a difference on each axis counts, for choosing splits and the
// nearest colour: the eye tells green apart best and blue least.
constexpr int kAxisWeight[kAxes] = {2, 3, 1};
// The largest error one pixel hands on: larger ones, where the colours
// cannot reach a pixel, would smear across the picture.
constexpr int kErrorLimit = 40;
constexpr WORD kMostColours = 256;

inline int CellOf(int red, int green, int blue) {
    return (red >> kCellShift[0]) << 11 | (green >> kCellShift[1]) << 5 | (blue >> kCellShift[2]);
}
inline int CellAt(const int index[kAxes]) { return index[0] << 11 | index[1] << 5 | index[2]; }

// A box of cells, its bounds inclusive.
struct Box {
    int lo[kAxes] = {0, 0, 0};
    int hi[kAxes] = {31, 63, 31};
    std::uint64_t population = 0;
};

struct Quantiser {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Rows held; the last of them stands for `copiesOfLast` more.
    std::uint32_t heldRows = 0;
    std::uint32_t copiesOfLast = 0;
    JSAMPARRAY rows = nullptr;
    std::uint32_t* counts = nullptr;        // per cell
    BYTE* boxOfCell = nullptr;              // per occupied cell, once the boxes are cut
    std::int16_t* nearestOfCell = nullptr;  // per cell, -1 until asked for
    int* errors = nullptr;                  // two rows of (width + 2) × 3 errors, in sixteenths
    bool leftToRight = true;
    int boxCount = 0;
    Box boxes[kMostColours];
    QuantisedColours colours;
};

Quantiser quantiser;

void* TakeFromPool(j_decompress_ptr d, std::size_t bytes) {
    return (*d->mem->alloc_large)(reinterpret_cast<j_common_ptr>(d), JPOOL_IMAGE, bytes);
}

// Narrows the box to its occupied cells and counts them.
void Shrink(Box& box) {
    Box tight;
    for (int a = 0; a < kAxes; ++a) {
        tight.lo[a] = 1 << kCellBits[a];
        tight.hi[a] = -1;
    }
    int at[kAxes];
    for (at[0] = box.lo[0]; at[0] <= box.hi[0]; ++at[0])
        for (at[1] = box.lo[1]; at[1] <= box.hi[1]; ++at[1])
            for (at[2] = box.lo[2]; at[2] <= box.hi[2]; ++at[2]) {
                const std::uint32_t n = quantiser.counts[CellAt(at)];
                if (n == 0) continue;
                tight.population += n;
                for (int a = 0; a < kAxes; ++a) {
                    tight.lo[a] = std::min(tight.lo[a], at[a]);
                    tight.hi[a] = std::max(tight.hi[a], at[a]);
                }
            }
    box = tight;
}

// The box's extent on an axis, weighted as colour differences are.
double Extent(const Box& box, int axis) {
    return double((box.hi[axis] - box.lo[axis] + 1) << kCellShift[axis]) * kAxisWeight[axis];
}

int LongestAxis(const Box& box) {
    int longest = -1;
    for (int a = 0; a < kAxes; ++a) {
        if (box.hi[a] > box.lo[a] && (longest < 0 || Extent(box, a) > Extent(box, longest))) longest = a;
    }
    return longest;
}

// The box whose split helps most: many pixels spread far. -1 when none can
// be split.
int BoxToSplit() {
    int chosen = -1;
    double best = 0;
    for (int i = 0; i < quantiser.boxCount; ++i) {
        const Box& box = quantiser.boxes[i];
        const int axis = LongestAxis(box);
        if (axis < 0) continue;
        const double extent = Extent(box, axis);
        const double score = double(box.population) * extent * extent;
        if (chosen < 0 || score > best) chosen = i, best = score;
    }
    return chosen;
}

// Cuts the box across its longest axis where half of its pixels lie on
// either side.
void Split(int index) {
    Box& box = quantiser.boxes[index];
    const int axis = LongestAxis(box);
    std::uint64_t slices[64] = {};
    int at[kAxes];
    for (at[0] = box.lo[0]; at[0] <= box.hi[0]; ++at[0])
        for (at[1] = box.lo[1]; at[1] <= box.hi[1]; ++at[1])
            for (at[2] = box.lo[2]; at[2] <= box.hi[2]; ++at[2]) slices[at[axis]] += quantiser.counts[CellAt(at)];
    int cut = box.lo[axis];
    std::uint64_t below = slices[cut];
    while (cut + 1 < box.hi[axis] && below * 2 < box.population) below += slices[++cut];
    Box upper = box;
    box.hi[axis] = cut;
    upper.lo[axis] = cut + 1;
    Shrink(box);
    Shrink(upper);
    quantiser.boxes[quantiser.boxCount++] = upper;
}

void CutBoxes() {
    quantiser.boxCount = 1;
    quantiser.boxes[0] = Box{};
    Shrink(quantiser.boxes[0]);
    while (quantiser.boxCount < kMostColours) {
        const int index = BoxToSplit();
        if (index < 0) break;
        Split(index);
    }
}

// Each box's colour is the mean of the pixels in it.
void AverageBoxes() {
    for (int i = 0; i < quantiser.boxCount; ++i) {
        const Box& box = quantiser.boxes[i];
        int at[kAxes];
        for (at[0] = box.lo[0]; at[0] <= box.hi[0]; ++at[0])
            for (at[1] = box.lo[1]; at[1] <= box.hi[1]; ++at[1])
                for (at[2] = box.lo[2]; at[2] <= box.hi[2]; ++at[2]) quantiser.boxOfCell[CellAt(at)] = BYTE(i);
    }
    std::uint64_t sums[kMostColours][kAxes] = {};
    std::uint64_t pixels[kMostColours] = {};
    for (std::uint32_t y = 0; y < quantiser.heldRows; ++y) {
        const std::uint64_t times = y + 1 == quantiser.heldRows ? 1 + std::uint64_t(quantiser.copiesOfLast) : 1;
        const BYTE* p = quantiser.rows[y];
        for (std::uint32_t x = 0; x < quantiser.width; ++x, p += 3) {
            const int box = quantiser.boxOfCell[CellOf(p[2], p[1], p[0])];
            sums[box][0] += p[2] * times, sums[box][1] += p[1] * times, sums[box][2] += p[0] * times;
            pixels[box] += times;
        }
    }
    QuantisedColours& c = quantiser.colours;
    c.count = WORD(quantiser.boxCount);
    for (int i = 0; i < quantiser.boxCount; ++i) {
        const std::uint64_t n = std::max<std::uint64_t>(pixels[i], 1);
        c.red[i] = BYTE((sums[i][0] + n / 2) / n);
        c.green[i] = BYTE((sums[i][1] + n / 2) / n);
        c.blue[i] = BYTE((sums[i][2] + n / 2) / n);
    }
}

int WeightedDistance(int red, int green, int blue, int colour) {
    const QuantisedColours& c = quantiser.colours;
    const int dr = (red - c.red[colour]) * kAxisWeight[0];
    const int dg = (green - c.green[colour]) * kAxisWeight[1];
    const int db = (blue - c.blue[colour]) * kAxisWeight[2];
    return dr * dr + dg * dg + db * db;
}

// The chosen colour nearest the centre of the colour's cell, found once per
// cell.
BYTE Nearest(int red, int green, int blue) {
    const int cell = CellOf(red, green, blue);
    std::int16_t& known = quantiser.nearestOfCell[cell];
    if (known >= 0) return BYTE(known);
    const int r = ((red >> kCellShift[0]) << kCellShift[0]) + (1 << kCellShift[0]) / 2;
    const int g = ((green >> kCellShift[1]) << kCellShift[1]) + (1 << kCellShift[1]) / 2;
    const int b = ((blue >> kCellShift[2]) << kCellShift[2]) + (1 << kCellShift[2]) / 2;
    int best = 0;
    int bestDistance = WeightedDistance(r, g, b, 0);
    for (int i = 1; i < quantiser.colours.count; ++i) {
        const int d = WeightedDistance(r, g, b, i);
        if (d < bestDistance) best = i, bestDistance = d;
    }
    known = std::int16_t(best);
    return BYTE(best);
}

// Row y's pixels counted `times` each.
void CountPixels(std::uint32_t y, std::uint32_t times) {
    const BYTE* p = quantiser.rows[y];
    for (std::uint32_t x = 0; x < quantiser.width; ++x, p += 3) quantiser.counts[CellOf(p[2], p[1], p[0])] += times;
}

inline int Clamp(int value, int low, int high) { return std::min(std::max(value, low), high); }

}  // namespace

std::uint64_t QuantiserBytes(std::uint32_t width, std::uint32_t height) {
    const std::uint64_t picture = std::uint64_t(width) * 3 * height;
    const std::uint64_t tables = kCells * (sizeof(std::uint32_t) + sizeof(BYTE) + sizeof(std::int16_t));
    const std::uint64_t errors = 2 * (std::uint64_t(width) + 2) * 3 * sizeof(int);
    return picture + tables + errors;
}

void StartQuantiser(j_decompress_ptr d, std::uint32_t width, std::uint32_t height) {
    Quantiser& q = quantiser;
    q.width = width;
    q.height = height;
    q.heldRows = height;
    q.copiesOfLast = 0;
    q.rows = (*d->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(d), JPOOL_IMAGE, width * 3, height);
    q.counts = static_cast<std::uint32_t*>(TakeFromPool(d, kCells * sizeof(std::uint32_t)));
    q.boxOfCell = static_cast<BYTE*>(TakeFromPool(d, kCells));
    q.nearestOfCell = static_cast<std::int16_t*>(TakeFromPool(d, kCells * sizeof(std::int16_t)));
    const std::size_t errorCount = 2 * (std::size_t(width) + 2) * 3;
    q.errors = static_cast<int*>(TakeFromPool(d, errorCount * sizeof(int)));
    std::memset(q.counts, 0, kCells * sizeof(std::uint32_t));
    std::memset(q.boxOfCell, 0, kCells);
    std::fill(q.nearestOfCell, q.nearestOfCell + kCells, std::int16_t(-1));
    std::memset(q.errors, 0, errorCount * sizeof(int));
    q.leftToRight = true;
    q.boxCount = 0;
    q.colours = QuantisedColours{};
}

BYTE* QuantiserRow(std::uint32_t y) { return quantiser.rows[y]; }

void CountRow(std::uint32_t y) { CountPixels(y, 1); }

void CountRowAndCopies(std::uint32_t y, std::uint32_t copies) {
    CountPixels(y, 1 + copies);
    quantiser.heldRows = y + 1;
    quantiser.copiesOfLast = copies;
}

std::uint32_t QuantiserRowsHeld() { return quantiser.heldRows; }

const QuantisedColours& ChooseColours() {
    CutBoxes();
    AverageBoxes();
    return quantiser.colours;
}

// Floyd–Steinberg: each pixel hands 7/16 of its error on to the next pixel
// of its row, 3/16, 5/16 and 1/16 to the three below it; rows run in turns
// left to right and right to left.
void MapRow(std::uint32_t y, BYTE* indices) {
    Quantiser& q = quantiser;
    const std::size_t rowErrors = (std::size_t(q.width) + 2) * 3;
    int* here = q.errors + (y % 2) * rowErrors;
    int* below = q.errors + ((y + 1) % 2) * rowErrors;
    std::memset(below, 0, rowErrors * sizeof(int));
    const BYTE* pixels = q.rows[y];
    const int step = q.leftToRight ? 1 : -1;
    const long first = q.leftToRight ? 0 : long(q.width) - 1;
    for (long n = 0, x = first; n < long(q.width); ++n, x += step) {
        const BYTE* p = pixels + x * 3;
        int* e = here + (x + 1) * 3;
        int want[3];  // blue, green, red
        for (int c = 0; c < 3; ++c) want[c] = Clamp(p[c] + ((e[c] + 8) >> 4), 0, 255);
        const BYTE index = Nearest(want[2], want[1], want[0]);
        indices[x] = index;
        const int got[3] = {q.colours.blue[index], q.colours.green[index], q.colours.red[index]};
        int* next = e + step * 3;
        int* under = below + (x + 1) * 3;
        for (int c = 0; c < 3; ++c) {
            const int error = Clamp(want[c] - got[c], -kErrorLimit, kErrorLimit);
            next[c] += error * 7;
            under[c - step * 3] += error * 3;
            under[c] += error * 5;
            under[c + step * 3] += error;
        }
    }
    q.leftToRight = !q.leftToRight;
}

}  // namespace quillom
