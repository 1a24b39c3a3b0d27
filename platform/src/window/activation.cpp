/*
 * Moves activation and focus between windows, keeping the result in the one FocusState that
 * Focus() returns. ActivateWindow is the central step: ActivateAnotherWindow, SwitchActiveWindow
 * and a returning task choose a window with CanBeActive and hand it over, while a task losing the
 * desktop's focus does its own deactivation. Window procedures are called in the middle of these
 * changes and may destroy windows or activate others, so handles and state are looked up again
 * after several of the calls.
 */
#include "window/activation.h"

#include "gdi/screen.h"
#include "window/window_tree.h"

namespace platform::wm {
namespace {

bool CanBeActive(HWND hwnd, HWND except) {
    Window* w = FindWindowRecord(hwnd);
    return w && hwnd != except && !w->IsChild() && !w->destroying && w->HasStyle(WS_VISIBLE) &&
           !w->HasStyle(WS_DISABLED);
}

void SendActivateApp(bool active) {
    // The loop walks a copy of the order, so a procedure that restacks windows does not disturb
    // it.
    std::vector<HWND> order = TopLevelOrder();
    for (HWND hwnd : order) CallProcedure(hwnd, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

// WM_NCACTIVATE(FALSE) and WM_ACTIVATE(WA_INACTIVE); false when the window
// refuses and the refusal counts.
bool Deactivate(HWND old, HWND next, bool force) {
    // A window that is already gone has no say and gets no messages.
    if (!FindWindowRecord(old)) return true;
    LRESULT agreed = CallProcedure(old, WM_NCACTIVATE, FALSE, 0);
    if (!agreed && !force) return false;
    CallProcedure(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(next.value, 0));
    return true;
}

void EnterTask() {
    FocusState& f = Focus();
    if (f.taskActive) return;
    // Set before the messages go out, so that a nested activation does not announce the task a
    // second time.
    f.taskActive = true;
    SendActivateApp(true);
}

void LeaveTask() {
    FocusState& f = Focus();
    if (!f.taskActive) return;
    f.taskActive = false;
    SendActivateApp(false);
}

}  // namespace

FocusState& Focus() {
    static FocusState state;
    return state;
}

bool ActivateWindow(HWND target, WPARAM how, bool force) {
    FocusState& f = Focus();
    if (target == f.active) return true;
    HWND old = f.active;
    if (old && !Deactivate(old, target, force)) return false;
    f.active = target;
    // No target, or one destroyed while the old window was being deactivated: nothing is active
    // now, so the task is left and the focus dropped.
    if (!FindWindowRecord(target)) {
        f.active = HWND();
        LeaveTask();
        ChangeFocus(HWND());
        return true;
    }
    BringToTop(target);
    // On a palette screen the window about to be active may realize its
    // palette in the foreground first.
    if (gdi::ScreenIsIndexed()) CallProcedure(target, WM_QUERYNEWPALETTE, 0, 0);
    // The palette message may have destroyed the target or activated another window; going on
    // would send activation messages to the wrong one.
    if (!FindWindowRecord(target) || f.active != target) return true;
    EnterTask();
    CallProcedure(target, WM_NCACTIVATE, TRUE, 0);
    CallProcedure(target, WM_ACTIVATE, how, MAKELPARAM(old.value, 0));
    // A focus the procedure has already put inside the target is kept.
    if (f.active == target && TopLevelOf(f.focus) != target) ChangeFocus(target);
    return true;
}

void ActivateAnotherWindow(HWND leaving) {
    FocusState& f = Focus();
    if (f.activeBeforeTaskLeft == leaving) f.activeBeforeTaskLeft = HWND();
    if (f.active != leaving) return;
    HWND next;
    // The owner comes first, so closing a dialog returns to the window it belongs to; the stacking
    // order decides only if the owner cannot be active.
    if (Window* w = FindWindowRecord(leaving); w && CanBeActive(w->owner, leaving)) next = w->owner;
    for (HWND hwnd : TopLevelOrder()) {
        if (next) break;
        if (CanBeActive(hwnd, leaving) && !IsOwnedBy(hwnd, leaving)) next = hwnd;
    }
    // Forced, because a window being hidden or destroyed must not keep activation by refusing.
    // With no candidate `next` is empty, and the task is left.
    ActivateWindow(next, WA_ACTIVE, true);
}

void MoveFocusOutOf(HWND leaving) {
    FocusState& f = Focus();
    if (IsWithin(f.capture, leaving)) f.capture = HWND();
    if (!IsWithin(f.focus, leaving)) return;
    Window* w = FindWindowRecord(leaving);
    ChangeFocus(w && w->IsChild() ? w->parent : HWND());
}

HWND ChangeFocus(HWND hwnd) {
    FocusState& f = Focus();
    HWND old = f.focus;
    if (old == hwnd) return old;
    // Cleared first, so during WM_KILLFOCUS no window has the focus. `hwnd` is looked up again
    // below, as that message may have destroyed it.
    f.focus = HWND();
    if (FindWindowRecord(old)) CallProcedure(old, WM_KILLFOCUS, hwnd.value, 0);
    if (!FindWindowRecord(hwnd)) return old;
    f.focus = hwnd;
    CallProcedure(hwnd, WM_SETFOCUS, old.value, 0);
    return old;
}

void ChangeTaskFocus(bool focused) {
    FocusState& f = Focus();
    if (focused) {
        if (f.taskActive) return;
        HWND back = CanBeActive(f.activeBeforeTaskLeft, HWND()) ? f.activeBeforeTaskLeft : HWND();
        for (HWND hwnd : TopLevelOrder()) {
            if (back) break;
            if (CanBeActive(hwnd, HWND())) back = hwnd;
        }
        f.activeBeforeTaskLeft = HWND();
        if (back) {
            ActivateWindow(back, WA_ACTIVE, false);
        } else {
            // With no window to activate, the task is still marked active and told so.
            EnterTask();
        }
        return;
    }
    if (!f.taskActive) return;
    HWND old = f.active;
    // A refusal leaves both the window and the task marked active, although the host has lost the
    // focus.
    if (old && !Deactivate(old, HWND(), false)) return;
    f.active = HWND();
    f.activeBeforeTaskLeft = old;
    LeaveTask();
    ChangeFocus(HWND());
}

void SwitchActiveWindow(bool backwards) {
    FocusState& f = Focus();
    std::vector<HWND> candidates;
    for (HWND hwnd : TopLevelOrder()) {
        if (CanBeActive(hwnd, f.active)) candidates.push_back(hwnd);
    }
    if (candidates.empty()) return;
    HWND old = f.active;
    if (!ActivateWindow(backwards ? candidates.back() : candidates.front(), WA_ACTIVE, false)) return;
    // Going forwards sends the old window to the back, so that repeating
    // the command visits every window in turn.
    if (!backwards) SendToBottom(old);
}

}  // namespace platform::wm
