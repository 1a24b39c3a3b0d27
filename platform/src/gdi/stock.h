// The stock objects: made on first use, shared, never deleted.
#pragma once

#include "gdi/objects.h"
#include "platform/gdi.h"

namespace platform::gdi {

// The stock object of a GetStockObject index; 0 for an unknown index.
HGDIOBJ StockObject(INT16 which);

// The stock bitmap a fresh memory DC holds: 1 x 1, monochrome.
HBITMAP StockBitmap();

// The system font: a bold sans face, 16 pixels high.
FontSpec SystemFontSpec();

}  // namespace platform::gdi
