// GetDeviceCaps: every DC answers for the screen.
#include "gdi/dc.h"
#include "gdi/screen.h"

using namespace platform::gdi;

INT16 GetDeviceCaps(HDC hdc, INT16 index) {
    // An unknown DC gives 0, the same answer as an unsupported index.
    if (!FindDC(hdc)) return 0;
    const Surface& screen = ScreenShape();
    const bool indexed = screen.Format() == PixelFormat::Indexed8;
    constexpr INT16 kRasterCaps = RC_BITBLT | RC_DI_BITMAP | RC_STRETCHBLT | RC_STRETCHDIB;
    switch (index) {
        case HORZRES:
            return static_cast<INT16>(screen.Width());
        case VERTRES:
            return static_cast<INT16>(screen.Height());
        case BITSPIXEL:
            // True colour reports 24 although Xrgb32 pixels are 32-bit words, as the top byte
            // carries no colour.
            return indexed ? 8 : 24;
        case PLANES:
            return 1;
        case NUMCOLORS:
            // A palette screen counts only its 20 static colours here; SIZEPALETTE gives the full
            // 256.
            return indexed ? kStaticColourCount : -1;
        case RASTERCAPS:
            // RC_PALETTE is added only for the 8-bit format, in step with SIZEPALETTE and
            // NUMRESERVED.
            return indexed ? INT16(kRasterCaps | RC_PALETTE) : kRasterCaps;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case SIZEPALETTE:
            return indexed ? kSystemPaletteSize : 0;
        case NUMRESERVED:
            return indexed ? kStaticColourCount : 0;
        case COLORRES:
            return indexed ? 18 : 24;
        default:
            return 0;
    }
}
