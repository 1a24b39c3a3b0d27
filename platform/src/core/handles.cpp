/*
 * Keeps one process-wide array indexed directly by handle value. Inserting searches for a free
 * slot from a moving cursor, and lookups compare the stored kind before they give out the pointer.
 */
#include "handles.h"

#include <array>

namespace platform {
namespace {

struct Slot {
    ObjectKind kind = ObjectKind::None;
    void* object = nullptr;
};

struct Table {
    std::array<Slot, 65536> slots{};
    WORD cursor = 0;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

WORD InsertHandle(ObjectKind kind, void* object) {
    Table& t = TheTable();
    // 65535 tries visit each value from 1 to 65535 once. The cursor wraps from 65535 to 1, so slot
    // 0 is never filled and 0 can mean failure.
    for (unsigned tries = 0; tries < 65535; ++tries) {
        t.cursor = static_cast<WORD>(t.cursor == 65535 ? 1 : t.cursor + 1);
        Slot& slot = t.slots[t.cursor];
        if (slot.kind == ObjectKind::None) {
            slot = {kind, object};
            return t.cursor;
        }
    }
    return 0;
}

void* FindHandle(WORD value, ObjectKind kind) {
    const Slot& slot = TheTable().slots[value];
    return value != 0 && slot.kind == kind ? slot.object : nullptr;
}

ObjectKind HandleKind(WORD value) { return value == 0 ? ObjectKind::None : TheTable().slots[value].kind; }

void RemoveHandle(WORD value) {
    if (value != 0) TheTable().slots[value] = {};
}

}  // namespace platform
