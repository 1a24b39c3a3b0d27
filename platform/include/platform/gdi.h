// Device contexts, GDI objects, drawing, text, palettes and DIB painting.
#pragma once

#include "platform/types.h"

// Stock objects.
inline constexpr INT16 WHITE_BRUSH = 0;
inline constexpr INT16 LTGRAY_BRUSH = 1;
inline constexpr INT16 GRAY_BRUSH = 2;
inline constexpr INT16 DKGRAY_BRUSH = 3;
inline constexpr INT16 BLACK_BRUSH = 4;
inline constexpr INT16 NULL_BRUSH = 5;
inline constexpr INT16 HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr INT16 WHITE_PEN = 6;
inline constexpr INT16 BLACK_PEN = 7;
inline constexpr INT16 NULL_PEN = 8;
inline constexpr INT16 OEM_FIXED_FONT = 10;
inline constexpr INT16 ANSI_FIXED_FONT = 11;
inline constexpr INT16 ANSI_VAR_FONT = 12;
inline constexpr INT16 SYSTEM_FONT = 13;
inline constexpr INT16 DEVICE_DEFAULT_FONT = 14;
inline constexpr INT16 DEFAULT_PALETTE = 15;
inline constexpr INT16 SYSTEM_FIXED_FONT = 16;

// Raster operations.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// Pen styles (every style but PS_NULL draws solid lines).
inline constexpr INT16 PS_SOLID = 0;
inline constexpr INT16 PS_DASH = 1;
inline constexpr INT16 PS_DOT = 2;
inline constexpr INT16 PS_NULL = 5;

// A colour that names entry i of the DC's logical palette, and an RGB colour
// matched within that palette.
constexpr COLORREF PALETTEINDEX(WORD index) { return 0x01000000u | index; }
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) { return 0x02000000u | RGB(r, g, b); }
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Stretch modes.
inline constexpr INT16 BLACKONWHITE = 1;
inline constexpr INT16 WHITEONBLACK = 2;
inline constexpr INT16 COLORONCOLOR = 3;

// DIB colour use.
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;

// Background modes.
inline constexpr INT16 TRANSPARENT = 1;
inline constexpr INT16 OPAQUE = 2;

// Text alignment.
inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;

// DrawText formats.
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;

// GetDeviceCaps indices.
inline constexpr INT16 HORZRES = 8;
inline constexpr INT16 VERTRES = 10;
inline constexpr INT16 BITSPIXEL = 12;
inline constexpr INT16 PLANES = 14;
inline constexpr INT16 NUMCOLORS = 24;
inline constexpr INT16 RASTERCAPS = 38;
inline constexpr INT16 LOGPIXELSX = 88;
inline constexpr INT16 LOGPIXELSY = 90;
inline constexpr INT16 SIZEPALETTE = 104;
inline constexpr INT16 NUMRESERVED = 106;
inline constexpr INT16 COLORRES = 108;
inline constexpr INT16 RC_BITBLT = 0x0001;
inline constexpr INT16 RC_PALETTE = 0x0100;
inline constexpr INT16 RC_DI_BITMAP = 0x0080;
inline constexpr INT16 RC_STRETCHBLT = 0x0800;
inline constexpr INT16 RC_STRETCHDIB = 0x2000;

// Palette entry flags.
inline constexpr BYTE PC_RESERVED = 0x01;
inline constexpr BYTE PC_EXPLICIT = 0x02;
inline constexpr BYTE PC_NOCOLLAPSE = 0x04;

inline constexpr DWORD BI_RGB = 0;

#pragma pack(push, 1)
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct BITMAP {
    INT16 bmType = 0;
    INT16 bmWidth = 0;
    INT16 bmHeight = 0;
    INT16 bmWidthBytes = 0;
    BYTE bmPlanes = 0;
    BYTE bmBitsPixel = 0;
    LPVOID bmBits = nullptr;
};

// Device contexts.
HDC CreateCompatibleDC(HDC reference);
BOOL DeleteDC(HDC hdc);
INT16 GetDeviceCaps(HDC hdc, INT16 index);
INT16 SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, INT16 saved);

// Objects.
HGDIOBJ GetStockObject(INT16 which);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
INT16 GetObject(HGDIOBJ object, INT16 size, LPVOID buffer);
BOOL UnrealizeObject(HGDIOBJ object);
HBRUSH CreateSolidBrush(COLORREF colour);
HPEN CreatePen(INT16 style, INT16 width, COLORREF colour);
HBITMAP CreateCompatibleBitmap(HDC hdc, INT16 width, INT16 height);
HBITMAP CreateBitmap(INT16 width, INT16 height, UINT planes, UINT bitsPerPixel, const void* bits);

// Drawing.
INT16 FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL Rectangle(HDC hdc, INT16 left, INT16 top, INT16 right, INT16 bottom);
// Returns the previous position (x in the low word, y in the high word).
DWORD MoveTo(HDC hdc, INT16 x, INT16 y);
DWORD GetCurrentPosition(HDC hdc);
BOOL LineTo(HDC hdc, INT16 x, INT16 y);
COLORREF SetPixel(HDC hdc, INT16 x, INT16 y, COLORREF colour);
COLORREF GetPixel(HDC hdc, INT16 x, INT16 y);
// PATCOPY, BLACKNESS, WHITENESS and DSTINVERT.
BOOL PatBlt(HDC hdc, INT16 x, INT16 y, INT16 width, INT16 height, DWORD rop);
// SRCCOPY, or one of PatBlt's operations (the source is then not used).
BOOL BitBlt(HDC dest, INT16 x, INT16 y, INT16 width, INT16 height, HDC source, INT16 xSrc, INT16 ySrc, DWORD rop);
INT16 StretchDIBits(HDC hdc, INT16 xDest, INT16 yDest, INT16 destWidth, INT16 destHeight, INT16 xSrc, INT16 ySrc,
                    INT16 srcWidth, INT16 srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
// A bitmap compatible with the DC, of the header's size, and with CBM_INIT
// holding the DIB's pixels (as StretchDIBits would paint them 1:1).
inline constexpr DWORD CBM_INIT = 0x04;
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);
INT16 SetStretchBltMode(HDC hdc, INT16 mode);
INT16 GetStretchBltMode(HDC hdc);

// Text.
COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
COLORREF GetBkColor(HDC hdc);
INT16 SetBkMode(HDC hdc, INT16 mode);
INT16 GetBkMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
BOOL TextOut(HDC hdc, INT16 x, INT16 y, LPCSTR text, INT16 length);
DWORD GetTextExtent(HDC hdc, LPCSTR text, INT16 length);
// TextOut within `rect`: ETO_OPAQUE fills it with the background colour
// first, ETO_CLIPPED keeps the text inside it. `spacing` must be nullptr
// (the font's own advances are used).
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;
BOOL ExtTextOut(HDC hdc, INT16 x, INT16 y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                const INT16* spacing);
// Wide text (UTF-16, a surrogate pair for a character beyond the BMP; a lone
// surrogate shows as U+FFFD): as TextOut, ExtTextOut and GetTextExtent, for
// characters outside Windows-1252.
BOOL TextOutW(HDC hdc, INT16 x, INT16 y, LPCWSTR text, INT16 length);
BOOL ExtTextOutW(HDC hdc, INT16 x, INT16 y, UINT options, const RECT* rect, LPCWSTR text, UINT length,
                 const INT16* spacing);
BOOL GetTextExtentPointW(HDC hdc, LPCWSTR text, INT16 length, SIZE* size);
INT16 DrawText(HDC hdc, LPCSTR text, INT16 length, RECT* rect, UINT format);

struct TEXTMETRIC {
    INT16 tmHeight = 0;
    INT16 tmAscent = 0;
    INT16 tmDescent = 0;
    INT16 tmInternalLeading = 0;
    INT16 tmExternalLeading = 0;
    INT16 tmAveCharWidth = 0;
    INT16 tmMaxCharWidth = 0;
};
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics);
// A face by name and point size ("MS Sans Serif", "Helv", "System"); bold when weight >= 700.
HFONT CreateFont(INT16 height, INT16 width, INT16 escapement, INT16 orientation, INT16 weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, LPCSTR faceName);

// Palettes.
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC hdc);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);
