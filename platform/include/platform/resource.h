// Resources by module: string tables, dialog templates, bitmaps and icons,
// compiled in as C++ data. A module registers its resources once (from a
// static initializer or at start); the classic Load* calls and DialogBox find
// them by the module's instance handle and a numeric id.
#pragma once

#include <cstddef>

#include "platform/types.h"

// Copies string `id` of `module` into `buffer`, cut to `capacity` - 1
// characters and zero-terminated; returns its length. A missing string gives
// an empty buffer and 0.
INT16 LoadString(HINSTANCE module, UINT id, LPSTR buffer, INT16 capacity);

// A bitmap resource as a bitmap compatible with the screen; 0 when the module
// has no such bitmap or it cannot be made.
HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name);

// One control of a dialog template. Position and size are in dialog units;
// the style is the control's window style (WS_CHILD is implied; WS_VISIBLE,
// WS_TABSTOP, WS_GROUP and the class's own styles are as written).
struct DialogItemTemplate {
    const char* className;  // "BUTTON", "EDIT", "STATIC" or a registered class
    const char* text;       // nullptr for none; "#N" names icon N for an icon static
    INT16 id;
    INT16 x, y, cx, cy;
    DWORD style;
};

// A dialog template: the dialog's window style (WS_POPUP, WS_CAPTION,
// WS_SYSMENU, DS_MODALFRAME, WS_VISIBLE, ...), its place and client size in
// dialog units (relative to the owner's client area unless DS_ABSALIGN), its
// caption, its font (nullptr for the system font) and its controls in tab
// order.
struct DialogTemplate {
    DWORD style;
    INT16 x, y, cx, cy;
    const char* caption;
    const char* fontName;
    INT16 pointSize;
    const DialogItemTemplate* items;
    std::size_t itemCount;
};

// A bitmap resource: a packed DIB (a BITMAPINFOHEADER, its colour table and
// bottom-up rows padded to 4 bytes) of 1, 4, 8 or 24 bits per pixel.
struct BitmapResource {
    const BYTE* packedDib;
    std::size_t size;
};

// An icon resource: `height` rows of `width` characters, each character a
// colour of `legend` (the colour at the same place in `colours`); a blank
// is transparent.
struct IconResource {
    INT16 width;
    INT16 height;
    const char* legend;
    const COLORREF* colours;
    const char* const* rows;
};

namespace platform {

enum class ResourceType : BYTE { String, Dialog, Bitmap, Icon };

// Registers one resource. `data` points at static data of the type's own
// record (a zero-terminated text for String, a DialogTemplate, BitmapResource
// or IconResource) and must outlive the program. A second registration of the
// same module, type and id replaces the first.
void RegisterResource(HINSTANCE module, ResourceType type, UINT id, const void* data);

// The data registered under module, type and id, or nullptr.
const void* FindModuleResource(HINSTANCE module, ResourceType type, UINT id);

// The number a resource name stands for, MAKEINTRESOURCE(id) or a text
// "#id"; 0 for any other name (resources have no text names here).
UINT ResourceNumber(LPCSTR name);

// The lowest number under which `module` registered a resource of `type`; 0
// when it registered none (a program's icon is its lowest-numbered one).
UINT LowestResourceNumber(HINSTANCE module, ResourceType type);

// The data registered under a resource name, or nullptr.
const void* FindNamedResource(HINSTANCE module, ResourceType type, LPCSTR name);

struct StringResource {
    UINT id;
    const char* text;
};

void RegisterStrings(HINSTANCE module, const StringResource* table, std::size_t count);

// The program's module: its instance handle, made on first use. The
// platform's main passes it to WinMain.
HINSTANCE ProgramInstance();

// RegisterStrings for the program's own module.
void RegisterProgramStrings(const StringResource* table, std::size_t count);

}  // namespace platform
