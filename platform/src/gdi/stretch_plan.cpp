#include "gdi/stretch_plan.h"

#include <cstdint>

namespace platform::gdi {

int NearestSource(int i, int destCount, int sourceCount) {
    return static_cast<int>((std::int64_t(2 * i + 1) * sourceCount) / (std::int64_t(2) * destCount));
}

StretchPlan PlanStretch(const StretchRequest& request, const DibView& dib, int bytesPerSourcePixel) {
    StretchPlan plan;
    plan.dest = request.dest;
    const int w = request.dest.Width();
    const int h = request.dest.Height();
    plan.columns.resize(std::size_t(w));
    plan.firstColumn = w;
    plan.endColumn = 0;
    for (int i = 0; i < w; ++i) {
        const int x = request.srcX + NearestSource(i, w, request.srcWidth);
        const bool inside = x >= 0 && x < dib.width;
        plan.columns[std::size_t(i)] = inside ? x * bytesPerSourcePixel : 0;
        if (inside && i < plan.firstColumn) plan.firstColumn = i;
        if (inside) plan.endColumn = i + 1;
    }
    plan.oneToOne = w == request.srcWidth;
    plan.rows.resize(std::size_t(h));
    for (int j = 0; j < h; ++j) {
        const int v = NearestSource(j, h, request.srcHeight);
        const int y = dib.bottomUp ? request.srcY + request.srcHeight - 1 - v : request.srcY + v;
        plan.rows[std::size_t(j)] = y >= 0 && y < dib.height ? y : -1;
    }
    return plan;
}

}  // namespace platform::gdi
