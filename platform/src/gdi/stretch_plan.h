// Where StretchDIBits samples: for every destination column and row the
// source column and row it shows (nearest sampling), worked out once per call.
#pragma once

#include <memory>
#include <vector>

#include "gdi/dib.h"
#include "gdi/surface.h"

namespace platform::gdi {

struct StretchRequest {
    Box dest;  // device coordinates
    int srcX = 0;
    int srcY = 0;  // DIB coordinates: from the bottom row of a bottom-up DIB
    int srcWidth = 0;
    int srcHeight = 0;
};

struct StretchPlan {
    Box dest;
    // Per destination column: the source column's byte offset in a row of
    // the DIB (pixel index for indexed DIBs, which are read one byte per pixel).
    // Shared with later plans of the same columns, so that a picture painted
    // in many bands builds its column map once.
    std::shared_ptr<const std::vector<int>> columns;
    // Per destination row: the DIB row shown, -1 when it lies outside the DIB.
    std::vector<int> rows;
    // The destination columns whose source lies inside the DIB.
    int firstColumn = 0;
    int endColumn = 0;
    // Every destination column shows the next source column.
    bool oneToOne = false;
};

// Destination column (or row) i of n shows source (2i + 1) * m / (2n) of the
// m source columns: the source pixel under the centre of the destination pixel.
int NearestSource(int i, int destCount, int sourceCount);

StretchPlan PlanStretch(const StretchRequest& request, const DibView& dib, int bytesPerSourcePixel);

}  // namespace platform::gdi
