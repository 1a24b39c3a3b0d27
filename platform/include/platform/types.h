// Integer widths, handles and the small records shared by every service group.
//
// Widths follow the 16-bit system: UINT, WORD, WPARAM and BOOL are 16 bits,
// coordinates are 16-bit signed, DWORD and COLORREF are 32 bits. A far pointer
// is a native pointer, so LPARAM and LRESULT are pointer-wide.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;
using INT16 = std::int16_t;
using LONG = std::int32_t;
using BOOL = std::int16_t;
using WPARAM = std::uint16_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;
using ATOM = std::uint16_t;

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
// Wide text: UTF-16 code units, for characters the code page lacks.
using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;

// Other C headers (libjpeg's among them) may define these as macros first.
#ifndef TRUE
inline constexpr BOOL TRUE = 1;
#endif
#ifndef FALSE
inline constexpr BOOL FALSE = 0;
#endif

// A 16-bit handle of a distinct type per kind of object. 0 is no handle.
template <class Tag>
struct Handle {
    WORD value = 0;

    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}  // NOLINT: lets `hwnd = 0` and `hwnd == 0` read as classic code
    constexpr explicit Handle(WORD v) : value(v) {}

    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(Handle, Handle) = default;
};

struct GdiObjectTag {};
using HGDIOBJ = Handle<GdiObjectTag>;

// GDI object handles convert to HGDIOBJ implicitly and back only by a cast,
// as in `(HBITMAP)SelectObject(dc, bitmap)`.
template <class Tag>
struct GdiHandle : Handle<Tag> {
    using Handle<Tag>::Handle;
    constexpr explicit GdiHandle(HGDIOBJ object) : Handle<Tag>(object.value) {}
    constexpr operator HGDIOBJ() const { return HGDIOBJ(this->value); }  // NOLINT
};

using HWND = Handle<struct WindowTag>;
using HDC = Handle<struct DeviceContextTag>;
using HINSTANCE = Handle<struct InstanceTag>;
using HMODULE = HINSTANCE;
using HGLOBAL = Handle<struct GlobalMemoryTag>;
using HMENU = Handle<struct MenuTag>;
using HICON = Handle<struct IconTag>;
using HCURSOR = Handle<struct CursorTag>;
using HBRUSH = GdiHandle<struct BrushTag>;
using HBITMAP = GdiHandle<struct BitmapTag>;
using HPALETTE = GdiHandle<struct PaletteTag>;
using HFONT = GdiHandle<struct FontTag>;
using HPEN = GdiHandle<struct PenTag>;

static_assert(sizeof(HWND) == 2 && sizeof(HBRUSH) == 2 && sizeof(HGDIOBJ) == 2);

struct POINT {
    INT16 x = 0;
    INT16 y = 0;
};

struct RECT {
    INT16 left = 0;
    INT16 top = 0;
    INT16 right = 0;
    INT16 bottom = 0;
};

struct SIZE {
    INT16 cx = 0;
    INT16 cy = 0;
};

struct MSG {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using HOOKPROC = LRESULT (*)(INT16 code, WPARAM, LPARAM);
// A procedure address of any kind; cast to the real type before calling.
using FARPROC = void (*)();

// A resource (dialog, icon, cursor, bitmap) named by number rather than by text.
inline LPCSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }
inline bool IS_INTRESOURCE(LPCSTR name) { return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF; }

constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD v) { return static_cast<BYTE>(v & 0xFF); }
constexpr DWORD MAKELONG(WORD low, WORD high) { return DWORD(low) | (DWORD(high) << 16); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return static_cast<LPARAM>(MAKELONG(low, high)); }

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16); }
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
