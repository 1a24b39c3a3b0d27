// The one table behind every 16-bit handle of the platform. A slot remembers
// the kind of object it holds, so a stale or foreign handle is refused.
#pragma once

#include "platform/types.h"

namespace platform {

enum class ObjectKind : BYTE {
    None,
    Window,
    DeviceContext,
    Instance,
    GlobalMemory,
    Menu,
    Icon,
    Cursor,
    Brush,
    Bitmap,
    Palette,
    Font,
    Pen,
};

// Inserts an object and returns its handle value, or 0 when the table is full.
// Values are handed out cyclically, so a freed value is not reused until all
// others have been used once: a stale handle keeps failing for a long time.
WORD InsertHandle(ObjectKind kind, void* object);

// The object behind a handle value when it holds that kind, else nullptr.
void* FindHandle(WORD value, ObjectKind kind);

// The kind held behind a handle value (None for a free or 0 value).
ObjectKind HandleKind(WORD value);

// Frees a handle value; a free value is ignored.
void RemoveHandle(WORD value);

template <class T>
T* FindObject(WORD value, ObjectKind kind) {
    return static_cast<T*>(FindHandle(value, kind));
}

}  // namespace platform
