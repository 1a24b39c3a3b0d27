/*
 * Turns a stretch request into lookup tables, so that painting needs no division per pixel.
 * PlanStretch takes the column map from a per-thread memory of the last call, or has BuildColumns
 * make it when anything it depends on has changed. The row map is made anew on each call. Both
 * maps step through the same nearest-sampling sequence and mark positions outside the DIB, columns
 * by a range and rows by -1.
 */
#include "gdi/stretch_plan.h"

#include <cstdint>

namespace platform::gdi {

// The product is taken in 64 bits; destCount must not be zero. Shrinking 4 columns to 2 picks 1 *
// 4 / 4 = 1 and 3 * 4 / 4 = 3.
int NearestSource(int i, int destCount, int sourceCount) {
    return static_cast<int>((std::int64_t(2 * i + 1) * sourceCount) / (std::int64_t(2) * destCount));
}

namespace {

// What a column map depends on.
struct ColumnKey {
    int destWidth = -1;
    int srcX = 0;
    int srcWidth = 0;
    int dibWidth = 0;
    int bytesPerPixel = 0;
    bool operator==(const ColumnKey&) const = default;
};

struct ColumnMap {
    ColumnKey key;
    std::shared_ptr<const std::vector<int>> columns;
    int firstColumn = 0;
    int endColumn = 0;
};

// NearestSource for i = 0, 1, ... n - 1 by stepping the quotient and the
// remainder of (2i + 1) * m / (2n) instead of dividing for every i.
template <class Emit>
void ForEachNearest(int n, int m, Emit&& emit) {
    if (n <= 0) return;
    const std::int64_t divisor = std::int64_t(2) * n;
    const std::int64_t step = std::int64_t(2) * m;
    const std::int64_t stepQuotient = step / divisor;
    const std::int64_t stepRemainder = step % divisor;
    std::int64_t quotient = m / divisor;
    std::int64_t remainder = m % divisor;
    for (int i = 0; i < n; ++i) {
        emit(i, static_cast<int>(quotient));
        quotient += stepQuotient;
        remainder += stepRemainder;
        // Both remainders are below the divisor, so one subtraction is enough. For n = 4 and m = 6
        // the divisor is 8 and the step 1 remainder 4; starting from 0 remainder 6, the results
        // are 0, 2, 3, 5.
        if (remainder >= divisor) {
            remainder -= divisor;
            ++quotient;
        }
    }
}

void BuildColumns(ColumnMap& map) {
    const ColumnKey& key = map.key;
    // A new vector is made instead of refilling the old one, because earlier plans may still share
    // that.
    auto columns = std::make_shared<std::vector<int>>(std::size_t(key.destWidth));
    // These starting values form an empty range, which stands if no column falls inside the DIB.
    map.firstColumn = key.destWidth;
    map.endColumn = 0;
    ForEachNearest(key.destWidth, key.srcWidth, [&](int i, int v) {
        const int x = key.srcX + v;
        // With srcX = -1, four columns 1:1 and a DIB 2 wide, x runs -1, 0, 1, 2, so the range
        // becomes 1 to 3. Columns outside get offset 0 as a filler.
        const bool inside = x >= 0 && x < key.dibWidth;
        (*columns)[std::size_t(i)] = inside ? x * key.bytesPerPixel : 0;
        if (inside && i < map.firstColumn) map.firstColumn = i;
        if (inside) map.endColumn = i + 1;
    });
    map.columns = std::move(columns);
}

}  // namespace

StretchPlan PlanStretch(const StretchRequest& request, const DibView& dib, int bytesPerSourcePixel) {
    StretchPlan plan;
    plan.dest = request.dest;
    const int w = request.dest.Width();
    const int h = request.dest.Height();
    // The map of the last call is kept: bands of one picture share it.
    thread_local ColumnMap last;
    const ColumnKey key{w, request.srcX, request.srcWidth, dib.width, bytesPerSourcePixel};
    if (!(last.key == key) || !last.columns) {
        last.key = key;
        BuildColumns(last);
    }
    plan.columns = last.columns;
    plan.firstColumn = last.firstColumn;
    plan.endColumn = last.endColumn;
    plan.oneToOne = w == request.srcWidth;
    plan.rows.resize(std::size_t(h));
    ForEachNearest(h, request.srcHeight, [&](int j, int v) {
        // A bottom-up request is walked from its far end: with srcY 2 and srcHeight 3 the
        // destination rows show 4, 3, 2 from top to bottom.
        const int y = dib.bottomUp ? request.srcY + request.srcHeight - 1 - v : request.srcY + v;
        plan.rows[std::size_t(j)] = y >= 0 && y < dib.height ? y : -1;
    });
    return plan;
}

}  // namespace platform::gdi
