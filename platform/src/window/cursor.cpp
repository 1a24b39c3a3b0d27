/*
 * Keeps the state of the one cursor, its position, shape and show count, in a single static record
 * that the calls here read and change. The position is made up on its first read and changes
 * through PlaceCursor. SetCursorPos does not write it directly but injects a mouse move, so a
 * program's move and a real one take the same path. CursorHidden combines the shape and the count.
 */
#include <algorithm>
#include <cstdint>

#include "core/handles.h"
#include "core/options.h"
#include "platform/host_input.h"
#include "window/cursor_state.h"

namespace platform::wm {
namespace {

// A system cursor, known by its resource number.
struct SystemCursor {
    std::uintptr_t id = 0;
};

struct CursorState {
    POINT position;
    bool positionSet = false;
    HCURSOR current;
    // Tells a shape never set, which reads as the arrow, from a null one that was set and hides
    // the cursor.
    bool currentSet = false;
    INT16 showCount = 0;
    HCURSOR arrow;
};

CursorState& State() {
    static CursorState state;
    return state;
}

HCURSOR Arrow() {
    CursorState& s = State();
    // A stored handle the table no longer knows is replaced here; the object behind it is static
    // because the table is given its address.
    if (!FindHandle(s.arrow.value, ObjectKind::Cursor)) {
        static SystemCursor arrow{32512};
        s.arrow = HCURSOR(InsertHandle(ObjectKind::Cursor, &arrow));
    }
    return s.arrow;
}

}  // namespace

POINT CursorPosition() {
    CursorState& s = State();
    if (!s.positionSet) {
        // The cursor starts in the middle of the screen.
        s.position = ClampToScreen(Options().screenWidth / 2, Options().screenHeight / 2);
        s.positionSet = true;
    }
    return s.position;
}

void PlaceCursor(POINT pt) {
    CursorState& s = State();
    s.position = pt;
    s.positionSet = true;
}

POINT ClampToScreen(int x, int y) {
    // The lower limit of 0 keeps the bounds in order for std::clamp: a width of 640 gives 0 to
    // 639, a width of 0 gives 0 to 0.
    int right = std::max(0, Options().screenWidth - 1);
    int bottom = std::max(0, Options().screenHeight - 1);
    return {static_cast<INT16>(std::clamp(x, 0, right)), static_cast<INT16>(std::clamp(y, 0, bottom))};
}

void ResetCursor() {
    CursorState& s = State();
    // The arrow's handle is carried over the reset, so that the next use finds it instead of
    // inserting another.
    HCURSOR arrow = s.arrow;
    s = CursorState{};
    s.arrow = arrow;
}

}  // namespace platform::wm

namespace platform {

bool CursorHidden() {
    const wm::CursorState& s = wm::State();
    HCURSOR shown = s.currentSet ? s.current : wm::Arrow();
    return !shown || s.showCount < 0;
}

}  // namespace platform

HCURSOR SetCursor(HCURSOR cursor) {
    platform::wm::CursorState& s = platform::wm::State();
    HCURSOR previous = s.currentSet ? s.current : platform::wm::Arrow();
    s.current = cursor;
    s.currentSet = true;
    return previous;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    // Only the system's arrow exists; programs here have no cursors of their own.
    if (instance || reinterpret_cast<std::uintptr_t>(name) != 32512) return HCURSOR();
    return platform::wm::Arrow();
}

void GetCursorPos(POINT* point) {
    if (point) *point = platform::wm::CursorPosition();
}

void SetCursorPos(INT16 x, INT16 y) {
    // Like real movement: clamped to the screen, and a mouse move follows.
    platform::InjectMouseMove(x, y);
}

INT16 ShowCursor(BOOL show) {
    platform::wm::CursorState& s = platform::wm::State();
    // Calls add up: two hides from 0 give -2, and it takes two shows to bring the cursor back.
    s.showCount = static_cast<INT16>(s.showCount + (show ? 1 : -1));
    return s.showCount;
}
