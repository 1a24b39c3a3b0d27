/*
 * Looks up, registers and destroys GDI objects by handle. The handle table refers to an object
 * while its handle is live, and Destroy ends both together.
 */
#include "gdi/objects.h"

namespace platform::gdi {

GdiObject* FindAny(HGDIOBJ handle) {
    switch (HandleKind(handle.value)) {
        case ObjectKind::Brush:
        case ObjectKind::Pen:
        case ObjectKind::Bitmap:
        case ObjectKind::Palette:
        case ObjectKind::Font:
            return FindObject<GdiObject>(handle.value, HandleKind(handle.value));
        default:
            return nullptr;
    }
}

HGDIOBJ Register(std::unique_ptr<GdiObject> object, ObjectKind kind) {
    const WORD value = InsertHandle(kind, object.get());
    if (value == 0) return HGDIOBJ();
    // The table was given a raw pointer, so ownership is let go only once the insert has
    // succeeded.
    object.release();
    return HGDIOBJ(value);
}

bool Destroy(HGDIOBJ handle) {
    GdiObject* object = FindAny(handle);
    if (!object || object->stock || object->selections > 0) return false;
    // The handle goes first, so it never leads to a freed object.
    RemoveHandle(handle.value);
    delete object;
    return true;
}

}  // namespace platform::gdi
