// The host_input.h services: input from hosts and tests into the queue.
#include "core/clock.h"
#include "platform/host_input.h"
#include "window/cursor_state.h"
#include "window/input_queue.h"
#include "window/key_state.h"
#include "window/window_tree.h"

namespace platform {
namespace {

using wm::KeyClock;

// Uses the keyboard state as of injection, so the flags fit the moment of the event however late
// it is taken from the queue.
WPARAM MouseKeyFlags() {
    WPARAM flags = 0;
    if (wm::IsKeyDown(KeyClock::Async, VK_LBUTTON)) flags |= MK_LBUTTON;
    if (wm::IsKeyDown(KeyClock::Async, VK_RBUTTON)) flags |= MK_RBUTTON;
    if (wm::IsKeyDown(KeyClock::Async, VK_MBUTTON)) flags |= MK_MBUTTON;
    if (wm::IsKeyDown(KeyClock::Async, VK_SHIFT)) flags |= MK_SHIFT;
    if (wm::IsKeyDown(KeyClock::Async, VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

wm::InputEvent NewEvent(wm::InputKind kind) {
    wm::InputEvent e;
    e.kind = kind;
    e.time = static_cast<DWORD>(ClockMs());
    // The cursor must already be in its new place when the event is made.
    e.pt = wm::CursorPosition();
    return e;
}

// The key that types a character: letters and digits have their own,
// and a few control characters; everything else comes as VK_PACKET.
WORD KeyOfCharacter(BYTE c) {
    // A letter's key code is its capital, so 'a' (97) gives 65. The typed character travels
    // separately in the event and keeps its case.
    if (c >= 'a' && c <= 'z') return WORD(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    switch (c) {
        case ' ':
            return VK_SPACE;
        case '\r':
            return VK_RETURN;
        case '\t':
            return VK_TAB;
        case '\b':
            return VK_BACK;
        case 0x1B:
            return VK_ESCAPE;
        default:
            return VK_PACKET;
    }
}

// Shared by real mouse moves and CheckWindowUnderCursor: a move records the window it reached, so
// a later check finds a difference only if the windows changed.
HWND& WindowLastUnderCursor() {
    static HWND hwnd;
    return hwnd;
}

void QueueMouseMove() {
    WindowLastUnderCursor() = wm::DeepestWindowAt(wm::CursorPosition());
    wm::InputEvent e = NewEvent(wm::InputKind::Mouse);
    e.mouseMessage = WM_MOUSEMOVE;
    e.keyFlags = MouseKeyFlags();
    wm::QueueInput(e);
}

// The first index is the button, in the same order as kButtonKeys, and the second is 0 for up and
// 1 for down.
constexpr UINT kButtonMessages[3][2] = {
    {WM_LBUTTONUP, WM_LBUTTONDOWN}, {WM_RBUTTONUP, WM_RBUTTONDOWN}, {WM_MBUTTONUP, WM_MBUTTONDOWN}};
constexpr WORD kButtonKeys[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

}  // namespace

void InjectKey(WORD vk, bool down, BYTE character) {
    // Read before the new state is stored; otherwise every press would look like a repeat.
    bool wasDown = wm::IsKeyDown(KeyClock::Async, vk);
    bool altHeld = wm::IsKeyDown(KeyClock::Async, VK_MENU);
    bool alt = altHeld || vk == VK_MENU;
    bool ctrl = wm::IsKeyDown(KeyClock::Async, VK_CONTROL) || vk == VK_CONTROL;
    wm::SetKeyDown(KeyClock::Async, vk, down);
    wm::InputEvent e = NewEvent(wm::InputKind::Key);
    e.vk = vk;
    e.down = down;
    e.character = character;
    // The Alt key's own event reports its new state, while other keys report whether Alt was held.
    e.altDown = vk == VK_MENU ? down : altHeld;
    // Alt+F4 is a system key, but with Ctrl held as well it is an ordinary one. F10 is a system
    // key in either case.
    e.systemKey = (alt && !ctrl) || vk == VK_F10;
    e.repeat = down && wasDown;
    wm::QueueInput(e);
}

// Shift is not pressed for capitals, so 'a' and 'A' send the same key and differ only in the
// character.
void InjectText(std::string_view windows1252) {
    for (char c : windows1252) {
        BYTE character = static_cast<BYTE>(c);
        WORD vk = KeyOfCharacter(character);
        InjectKey(vk, true, character);
        InjectKey(vk, false, character);
    }
}

void InjectMouseMove(int x, int y) {
    POINT to = wm::ClampToScreen(x, y);
    POINT from = wm::CursorPosition();
    // The comparison is made after clamping, so pushing on against the screen's edge queues
    // nothing.
    if (to.x == from.x && to.y == from.y) return;
    wm::PlaceCursor(to);
    QueueMouseMove();
}

void InjectMouseButton(MouseButton button, bool down) {
    auto index = static_cast<std::size_t>(button);
    // Stored before the flags are read: a press carries its own button's flag and a release does
    // not.
    wm::SetKeyDown(KeyClock::Async, kButtonKeys[index], down);
    wm::InputEvent e = NewEvent(wm::InputKind::Mouse);
    e.mouseMessage = kButtonMessages[index][down ? 1 : 0];
    e.keyFlags = MouseKeyFlags();
    wm::QueueInput(e);
}

// Only queued here; the change takes effect when TakeInputMessage reaches it, after the input
// before it.
void InjectTaskFocus(bool focused) {
    wm::InputEvent e = NewEvent(wm::InputKind::TaskFocus);
    e.focused = focused;
    wm::QueueInput(e);
}

}  // namespace platform

void platform::wm::CheckWindowUnderCursor() {
    HWND under = DeepestWindowAt(CursorPosition());
    if (under == WindowLastUnderCursor()) return;
    // Recorded at once, so repeated calls with the same window under the cursor ask only once.
    WindowLastUnderCursor() = under;
    QueueInput(NewEvent(InputKind::CursorCheck));
}
