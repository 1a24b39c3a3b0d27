/*
 * Holds raw input events in order and turns them into window messages only when one is asked for.
 * TakeInputMessage walks the queue from the oldest event, picks a target from the focus, capture
 * and windows of that moment, applies the filter and, when removing, carries out what the input
 * brings about: key state, activation, cursor shape and double clicks. An earlier message can
 * therefore still redirect later input. These steps call window procedures, which may destroy
 * windows or change the queue, so records are looked up again and the scan restarts after them.
 */
#include "window/input_queue.h"

#include <cstdlib>
#include <deque>
#include <optional>

#include "platform/system.h"
#include "window/activation.h"
#include "window/key_state.h"
#include "window/system_menu.h"
#include "window/window_tree.h"

namespace platform::wm {
namespace {

constexpr DWORD kDoubleClickMs = 500;

struct RoutedInput {
    MSG msg;
    // Keys keep this default, so the peeking code treats them like input in the client area.
    INT16 hitTest = HTCLIENT;
};

struct LastClick {
    HWND hwnd;
    UINT message = 0;
    DWORD time = 0;
    POINT pt;
};

std::deque<InputEvent>& Events() {
    static std::deque<InputEvent> events;
    return events;
}

LastClick& LastButtonDown() {
    static LastClick click;
    return click;
}

bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

// Packs the key details: a repeat count of 1, the character from bit 16, Alt, bit 30 for a key
// that was already down and bit 31 for a release. A first press with character 0x41 and no Alt
// gives 0x410001; its release adds bits 30 and 31.
LPARAM KeyLParam(const InputEvent& e) {
    LPARAM bits = 1 | (LPARAM(e.character) << 16);
    if (e.altDown) bits |= KF_ALTDOWN_LPARAM;
    if (e.repeat || !e.down) bits |= LPARAM(1) << 30;
    if (!e.down) bits |= LPARAM(1) << 31;
    return bits;
}

std::optional<RoutedInput> RouteKey(const InputEvent& e) {
    const FocusState& f = Focus();
    HWND target = f.focus;
    bool system = e.systemKey;
    // With no focus window the active window gets the key, as a system key even when Alt is up.
    if (!target) {
        target = f.active;
        system = true;
    }
    if (!FindWindowRecord(target)) return std::nullopt;
    RoutedInput r;
    r.msg.hwnd = target;
    r.msg.message = system ? (e.down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (e.down ? WM_KEYDOWN : WM_KEYUP);
    r.msg.wParam = e.vk;
    r.msg.lParam = KeyLParam(e);
    return r;
}

INT16 HitTest(const Window& w, POINT pt) {
    if (ContainsPoint(ClientRectOnScreen(w), pt)) return HTCLIENT;
    if (ContainsPoint(SystemMenuBox(w.handle), pt)) return HTSYSMENU;
    RECT frame = WindowRectOnScreen(w);
    FrameInsets in = NonClientInsets(w.style, w.exStyle);
    // The left inset serves as the border's thickness at the top. With the frame's top at 100, a
    // left inset of 4 and a top inset of 24, rows 104 to 123 are caption.
    bool inCaption = pt.y >= frame.top + in.left && pt.y < frame.top + in.top;
    return inCaption ? HTCAPTION : HTBORDER;
}

std::optional<RoutedInput> RouteMouse(const InputEvent& e) {
    HWND capture = Focus().capture;
    HWND target = FindWindowRecord(capture) ? capture : DeepestWindowAt(e.pt);
    Window* w = FindWindowRecord(target);
    if (!w) return std::nullopt;
    // A window disabled itself or through a parent gets no mouse input, unless the capture is set.
    if (!capture && !IsEnabledWithParents(*w)) return std::nullopt;
    RECT client = ClientRectOnScreen(*w);
    RoutedInput r;
    // Captured input counts as client input wherever the cursor is, so it does not become a frame
    // message.
    r.hitTest = capture ? HTCLIENT : HitTest(*w, e.pt);
    r.msg.hwnd = target;
    r.msg.message = e.mouseMessage;
    r.msg.wParam = e.keyFlags;
    // Captured points may lie left of or above the client area: x 95 with the client at 100 is -5,
    // stored as 0xFFFB, which the receiver must read as signed.
    r.msg.lParam = MAKELPARAM(WORD(e.pt.x - client.left), WORD(e.pt.y - client.top));
    return r;
}

std::optional<RoutedInput> Route(const InputEvent& e) {
    std::optional<RoutedInput> r = e.kind == InputKind::Key ? RouteKey(e) : RouteMouse(e);
    if (r) {
        r->msg.time = e.time;
        r->msg.pt = e.pt;
    }
    return r;
}

// A second press of the same button on the same window soon enough and
// close enough is a double-click, for windows of a class that wants them
// (and always on the frame).
UINT AsDoubleClick(const MSG& msg, const Window& w, bool frame) {
    LastClick& last = LastButtonDown();
    bool wanted = frame || (w.windowClass && (w.windowClass->style & CS_DBLCLKS));
    // The unsigned time difference stays right when the clock wraps. The distance is half the
    // metric to each side: a metric of 4 allows 2 pixels either way.
    bool isDouble = wanted && last.hwnd == msg.hwnd && last.message == msg.message &&
                    msg.time - last.time <= kDoubleClickMs &&
                    std::abs(msg.pt.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                    std::abs(msg.pt.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    // Forgotten after a double click, so a third quick press counts as a first one again.
    last = isDouble ? LastClick{} : LastClick{msg.hwnd, msg.message, msg.time, msg.pt};
    // The step from press to double click is the same for all three buttons, so the left button's
    // serves for each.
    return isDouble ? static_cast<UINT>(msg.message + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN)) : msg.message;
}

// A click on a window of an inactive top-level window asks it whether to
// activate; true unless the click is to be eaten.
bool ActivateOnClick(const RoutedInput& r) {
    HWND top = TopLevelOf(r.msg.hwnd);
    if (top == Focus().active) return true;
    LRESULT answer = CallProcedure(r.msg.hwnd, WM_MOUSEACTIVATE, top.value, MAKELPARAM(WORD(r.hitTest), r.msg.message));
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) ActivateWindow(top, WA_CLICKACTIVE, false);
    // MA_NOACTIVATE leaves the window inactive but still lets the click through; only the two EAT
    // answers drop it.
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

// The left button on the frame comes as WM_NCLBUTTON* with the hit-test
// code and the point on the screen.
bool AsFrameMessage(RoutedInput& r, const Window& w) {
    // Moves and the other buttons on the frame give no message; their event is used up all the
    // same.
    if (r.msg.message != WM_LBUTTONDOWN && r.msg.message != WM_LBUTTONUP) return false;
    UINT message = r.msg.message == WM_LBUTTONDOWN ? AsDoubleClick(r.msg, w, true) : r.msg.message;
    // Both groups run down, up, double click in the same order, so shifting by the base keeps the
    // kind: WM_LBUTTONUP becomes WM_NCLBUTTONUP.
    r.msg.message = static_cast<UINT>(message - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN);
    r.msg.wParam = WPARAM(r.hitTest);
    r.msg.lParam = MAKELPARAM(WORD(r.msg.pt.x), WORD(r.msg.pt.y));
    return true;
}

// What taking a mouse message does; false when no message comes of it.
bool DeliverMouse(RoutedInput& r) {
    bool keep = true;
    if (IsButtonDown(r.msg.message)) keep = ActivateOnClick(r);
    if (!Focus().capture && FindWindowRecord(r.msg.hwnd))
        CallProcedure(r.msg.hwnd, WM_SETCURSOR, r.msg.hwnd.value, MAKELPARAM(WORD(r.hitTest), r.msg.message));
    // Fetched only now, since the activation and cursor handlers above may have destroyed the
    // window.
    Window* w = FindWindowRecord(r.msg.hwnd);
    if (!keep || !w) return false;
    if (r.hitTest != HTCLIENT) return AsFrameMessage(r, *w);
    if (IsButtonDown(r.msg.message)) r.msg.message = AsDoubleClick(r.msg, *w, false);
    return true;
}

void AskForCursorShape(POINT pt) {
    HWND hwnd = DeepestWindowAt(pt);
    Window* w = FindWindowRecord(hwnd);
    if (!w || Focus().capture || !IsEnabledWithParents(*w)) return;
    CallProcedure(hwnd, WM_SETCURSOR, hwnd.value, MAKELPARAM(WORD(HitTest(*w, pt)), WM_MOUSEMOVE));
}

bool Deliver(const InputEvent& e, RoutedInput& r) {
    if (e.kind == InputKind::Key) {
        // This state moves only when the key is taken from the queue, so it matches the message
        // the program is handling.
        SetKeyDown(KeyClock::Queue, e.vk, e.down);
        return FindWindowRecord(r.msg.hwnd) != nullptr;
    }
    // All three buttons are set from the event's flags, which also catches up on mouse events
    // dropped earlier for want of a target.
    SetKeyDown(KeyClock::Queue, VK_LBUTTON, (e.keyFlags & MK_LBUTTON) != 0);
    SetKeyDown(KeyClock::Queue, VK_RBUTTON, (e.keyFlags & MK_RBUTTON) != 0);
    SetKeyDown(KeyClock::Queue, VK_MBUTTON, (e.keyFlags & MK_MBUTTON) != 0);
    return DeliverMouse(r);
}

}  // namespace

void QueueInput(const InputEvent& event) {
    std::deque<InputEvent>& events = Events();
    if (event.kind == InputKind::CursorCheck && !events.empty() && events.back().kind == InputKind::CursorCheck) return;
    // Only a move directly at the end of the queue is replaced by a newer one; a move queued
    // before a click keeps its place and position.
    bool coalesce = event.kind == InputKind::Mouse && event.mouseMessage == WM_MOUSEMOVE && !events.empty() &&
                    events.back().kind == InputKind::Mouse && events.back().mouseMessage == WM_MOUSEMOVE;
    if (coalesce) {
        events.back() = event;
    } else {
        events.push_back(event);
    }
}

bool TakeInputMessage(const MessageFilter& filter, bool remove, MSG* out) {
    std::deque<InputEvent>& events = Events();
    for (std::size_t i = 0; i < events.size();) {
        // Copied, because the handlers called further down may change the queue and leave a
        // reference dangling.
        InputEvent e = events[i];
        auto at = events.begin() + static_cast<std::ptrdiff_t>(i);
        if (e.kind == InputKind::TaskFocus || e.kind == InputKind::CursorCheck) {
            // Removed before anything is sent, so that a nested call does not handle it again.
            // This happens on a peek too, and whatever the filter.
            events.erase(at);
            if (e.kind == InputKind::TaskFocus) {
                ChangeTaskFocus(e.focused);
            } else {
                AskForCursorShape(e.pt);
            }
            i = 0;  // the messages sent may have changed the queue
            continue;
        }
        std::optional<RoutedInput> routed = Route(e);
        if (!routed) {
            // Nobody takes it, but the key state still follows the keyboard.
            if (e.kind == InputKind::Key) SetKeyDown(KeyClock::Queue, e.vk, e.down);
            events.erase(at);
            continue;
        }
        if (!filter.Accepts(routed->msg)) {
            // A message the filter refuses stays queued, and later input may be returned ahead of
            // it.
            ++i;
            continue;
        }
        // A peek delivers nothing, so key state and activation stay as they are and a second press
        // still shows as a plain one. Frame input is passed over and left queued, since delivery
        // would rewrite or drop it.
        if (!remove) {
            if (routed->hitTest != HTCLIENT) {
                ++i;
                continue;
            }
            *out = routed->msg;
            return true;
        }
        events.erase(at);
        if (!Deliver(e, *routed)) {
            // Delivery may have run handlers that changed the queue, so the old index means
            // nothing now.
            i = 0;
            continue;
        }
        *out = routed->msg;
        return true;
    }
    return false;
}

void ClearInputQueue() {
    Events().clear();
    // A press from before the clearing must not pair with one after it as a double click.
    LastButtonDown() = LastClick{};
}

}  // namespace platform::wm
