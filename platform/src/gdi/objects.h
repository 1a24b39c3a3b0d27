// GDI objects behind their handles: brushes, pens, bitmaps, palettes, fonts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/handles.h"
#include "gdi/colour.h"
#include "gdi/surface.h"
#include "platform/gdi.h"

namespace platform::gdi {

struct GdiObject {
    virtual ~GdiObject() = default;
    // How many device contexts have it selected; a selected object is not deleted.
    int selections = 0;
    // Stock objects are never deleted.
    bool stock = false;
};

struct Brush : GdiObject {
    static constexpr ObjectKind kKind = ObjectKind::Brush;
    COLORREF colour = 0;
    bool hollow = false;
};

struct Pen : GdiObject {
    static constexpr ObjectKind kKind = ObjectKind::Pen;
    COLORREF colour = 0;
    int width = 1;
    bool null = false;
};

struct Bitmap : GdiObject {
    static constexpr ObjectKind kKind = ObjectKind::Bitmap;
    std::unique_ptr<Surface> surface;
};

struct Palette : GdiObject {
    static constexpr ObjectKind kKind = ObjectKind::Palette;
    std::vector<PALETTEENTRY> entries;
    // Logical entry to system palette index, from the last realization.
    std::vector<BYTE> mapping;
    bool mapped = false;
    // Grows whenever `mapping` changes.
    std::uint64_t mappingSerial = 0;
    // Nearest-colour cache for 5-5-5 colours, filled on demand; valid for
    // `cacheKey` (the mapping serial and the system palette version).
    std::unique_ptr<std::uint16_t[]> nearest555;
    std::uint64_t cacheSerial = 0;
    std::uint64_t cachePaletteVersion = 0;
    // System indices of the last DIB colour table drawn through this palette
    // on the 8-bit screen, kept while the table, the mapping serial and the
    // system palette version stay the same (a picture painted in bands asks
    // for the same table on every band).
    struct DibTableMatch {
        std::vector<RGBQUAD> table;
        std::array<BYTE, 256> indices{};
        std::uint64_t serial = 0;
        std::uint64_t paletteVersion = 0;
    } lastDibTable;
};

// What a font asks for; the font module finds the face that renders it.
enum class FontFamily : BYTE { Sans, Serif, Mono };

struct FontSpec {
    FontFamily family = FontFamily::Sans;
    // As CreateFont takes it: > 0 the cell height (ascent + descent) in
    // pixels, < 0 the character height (the em) in pixels.
    int height = 16;
    bool bold = false;
    bool underline = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct Font : GdiObject {
    static constexpr ObjectKind kKind = ObjectKind::Font;
    FontSpec desc;
};

// The object behind a handle when it is of type T, else nullptr.
template <class T>
T* Find(HGDIOBJ handle) {
    auto* object = FindObject<GdiObject>(handle.value, T::kKind);
    return static_cast<T*>(object);
}

GdiObject* FindAny(HGDIOBJ handle);

// Puts an object in the handle table; 0 (and the object freed) when it is full.
HGDIOBJ Register(std::unique_ptr<GdiObject> object, ObjectKind kind);

template <class T>
HGDIOBJ Register(std::unique_ptr<T> object) {
    return Register(std::unique_ptr<GdiObject>(std::move(object)), T::kKind);
}

// Removes and frees an object (not a stock one, not a selected one).
bool Destroy(HGDIOBJ handle);

}  // namespace platform::gdi
