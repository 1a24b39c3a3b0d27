// System services: screen metrics, ANSI (Windows-1252) text helpers and
// wsprintf. The cursor functions live in window.h.
#pragma once

#include <cstdarg>
#include <string_view>

#include "platform/types.h"

// GetSystemMetrics indexes.
inline constexpr INT16 SM_CXSCREEN = 0;
inline constexpr INT16 SM_CYSCREEN = 1;
inline constexpr INT16 SM_CXVSCROLL = 2;
inline constexpr INT16 SM_CYHSCROLL = 3;
inline constexpr INT16 SM_CYCAPTION = 4;
inline constexpr INT16 SM_CXBORDER = 5;
inline constexpr INT16 SM_CYBORDER = 6;
inline constexpr INT16 SM_CXDLGFRAME = 7;
inline constexpr INT16 SM_CYDLGFRAME = 8;
inline constexpr INT16 SM_CXICON = 11;
inline constexpr INT16 SM_CYICON = 12;
inline constexpr INT16 SM_CXCURSOR = 13;
inline constexpr INT16 SM_CYCURSOR = 14;
inline constexpr INT16 SM_CYMENU = 15;
inline constexpr INT16 SM_CXFULLSCREEN = 16;
inline constexpr INT16 SM_CYFULLSCREEN = 17;
inline constexpr INT16 SM_MOUSEPRESENT = 19;
inline constexpr INT16 SM_CYVSCROLL = 20;
inline constexpr INT16 SM_CXHSCROLL = 21;
inline constexpr INT16 SM_SWAPBUTTON = 23;
inline constexpr INT16 SM_CXFRAME = 32;
inline constexpr INT16 SM_CYFRAME = 33;
inline constexpr INT16 SM_CXDOUBLECLK = 36;
inline constexpr INT16 SM_CYDOUBLECLK = 37;
inline constexpr INT16 SM_PENWINDOWS = 41;
inline constexpr INT16 SM_DBCSENABLED = 42;

// The metric, or 0 for an index without one. Screen sizes come from the host.
INT16 GetSystemMetrics(INT16 index);

// number * numerator / denominator through 32 bits, rounded to the nearest;
// -1 when the denominator is 0 or the result does not fit 16 bits.
INT16 MulDiv(INT16 number, INT16 numerator, INT16 denominator);

// Upper- and lower-cases a zero-terminated Windows-1252 text in place
// (accented letters included) and returns it.
LPSTR AnsiUpper(LPSTR text);
LPSTR AnsiLower(LPSTR text);

// Comparisons: negative, 0 or positive. lstrcmpi ignores letter case the way
// AnsiUpper sees it; lstrcmp compares the bytes.
INT16 lstrcmp(LPCSTR first, LPCSTR second);
INT16 lstrcmpi(LPCSTR first, LPCSTR second);
INT16 lstrlen(LPCSTR text);
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
LPSTR lstrcat(LPSTR destination, LPCSTR source);

// Formats into `buffer` (at most 1024 bytes, the terminating zero included) and
// returns the number of characters written. Conversions: %c %d %i %u %x %X %s
// and %%, with the flags '-', '0' and '#', a width and a precision. Integers
// are 16 bits unless prefixed with 'l' (32 bits).
INT16 wsprintf(LPSTR buffer, LPCSTR format, ...);
INT16 wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments);

// Code pages of MultiByteToWideChar: the program's own (Windows-1252) and UTF-8,
// the form of the file system's names.
inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF8 = 65001;
// Fail on a malformed sequence instead of giving U+FFFD for it.
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x08;

// Converts `bytes` bytes of `text` (-1: up to and with its terminating zero)
// to UTF-16 in `wide`, of `capacity` units. Returns the units written, or
// with a capacity of 0 the units needed; 0 on failure (an unknown code page,
// a buffer too small, a malformed sequence under MB_ERR_INVALID_CHARS).
INT16 MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, INT16 bytes, LPWSTR wide, INT16 capacity);

namespace platform {

// Writes "NAME: TEXT" and a line end to standard error, NAME being the
// program's, as every line the program writes there starts. Control
// characters in TEXT are written as \xNN, so that a file name can neither
// break the line nor forge another.
void WriteErrorLine(std::string_view text);

// Whether a text (a name of the file system, say) shows as the characters its
// UTF-8 stands for: it is well-formed UTF-8 and not plain ASCII. Any other
// text shows as Windows-1252 characters, byte by byte.
bool ShownAsUtf8(std::string_view text);

// One Windows-1252 character in the other case (unchanged when it has none).
BYTE AnsiUpperChar(BYTE c);
BYTE AnsiLowerChar(BYTE c);

}  // namespace platform
