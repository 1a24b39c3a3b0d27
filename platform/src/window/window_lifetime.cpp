// CreateWindowEx and DestroyWindow.
#include <algorithm>

#include "platform/system.h"
#include "window/activation.h"
#include "window/cursor_state.h"
#include "window/posted_queue.h"
#include "window/saved_bits.h"
#include "window/system_menu.h"
#include "window/timers.h"
#include "window/window_class.h"
#include "window/window_tree.h"
#include "window/window_visibility.h"

namespace platform::wm {
namespace {

constexpr WPARAM kSizeRestored = 0;

INT16 Default(INT16 value, INT16 fallback) { return value == CW_USEDEFAULT ? fallback : value; }

// CW_USEDEFAULT in x decides for y as well, and in width for height; the partner value is then
// ignored. An overlapped window with both defaulted on a 640 by 480 screen gets left 40, top 30,
// width 480 and height 360, so the rectangle {40, 30, 520, 390}. Child and popup windows default
// to 0 instead.
RECT InitialRect(DWORD style, INT16 x, INT16 y, INT16 width, INT16 height) {
    bool overlapped = !(style & (WS_CHILD | WS_POPUP));
    INT16 screenW = GetSystemMetrics(SM_CXSCREEN);
    INT16 screenH = GetSystemMetrics(SM_CYSCREEN);
    INT16 left = Default(x, overlapped ? static_cast<INT16>(screenW / 16) : INT16(0));
    INT16 top = x == CW_USEDEFAULT ? (overlapped ? static_cast<INT16>(screenH / 16) : INT16(0)) : y;
    INT16 w = Default(width, overlapped ? static_cast<INT16>(screenW * 3 / 4) : INT16(0));
    INT16 h = width == CW_USEDEFAULT ? (overlapped ? static_cast<INT16>(screenH * 3 / 4) : INT16(0)) : height;
    w = std::max<INT16>(w, 0);
    h = std::max<INT16>(h, 0);
    return {left, top, static_cast<INT16>(left + w), static_cast<INT16>(top + h)};
}

// Works out the values of both messages before sending either, because the WM_SIZE handler may
// destroy the window. WM_MOVE then goes nowhere, since CallProcedure looks the handle up again. A
// child's position is given relative to its parent's client area.
void SendSizeAndMove(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    RECT client = ClientRectOnScreen(*w);
    POINT origin{client.left, client.top};
    if (Window* parent = w->IsChild() ? FindWindowRecord(w->parent) : nullptr) {
        RECT parentClient = ClientRectOnScreen(*parent);
        origin = {static_cast<INT16>(client.left - parentClient.left),
                  static_cast<INT16>(client.top - parentClient.top)};
    }
    CallProcedure(hwnd, WM_SIZE, kSizeRestored,
                  MAKELPARAM(WORD(client.right - client.left), WORD(client.bottom - client.top)));
    CallProcedure(hwnd, WM_MOVE, 0, MAKELPARAM(WORD(origin.x), WORD(origin.y)));
}

CREATESTRUCT CreationParameters(const Window& w, LPCSTR className, LPCSTR windowName, DWORD style, HWND parent,
                                HMENU menu, LPVOID param) {
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = w.instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.x = w.rect.left;
    cs.y = w.rect.top;
    cs.cx = static_cast<INT16>(w.rect.right - w.rect.left);
    cs.cy = static_cast<INT16>(w.rect.bottom - w.rect.top);
    // Carries WS_VISIBLE when the caller asked for it, although the window's record doesn't have
    // that bit yet.
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = w.exStyle;
    return cs;
}

// Marks the whole tree before any teardown message goes out. A handler that calls DestroyWindow on
// one of these windows then gets TRUE at once instead of starting a second teardown inside the
// first.
void MarkDestroying(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    w->destroying = true;
    for (HWND child : w->children) MarkDestroying(child);
}

// WM_DESTROY to the window, then to its children.
void SendDestroy(HWND hwnd) {
    CallProcedure(hwnd, WM_DESTROY, 0, 0);
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    // Iterates over a copy, because the handlers may change the list of children.
    std::vector<HWND> children = w->children;
    for (HWND child : children) SendDestroy(child);
}

// Frees the children first, then the window.
void FreeTree(HWND hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return;
    // A copy is needed, since each freed child takes itself out of this list. Children go first so
    // that their parent's record still exists when UnlinkWindow looks for the list that holds
    // them.
    std::vector<HWND> children = w->children;
    for (HWND child : children) FreeTree(child);
    KillTimersOf(hwnd);
    ForgetBitsUnder(hwnd);
    DropSystemMenu(hwnd);
    DropPostedFor(hwnd);
    MoveFocusOutOf(hwnd);
    FocusState& f = Focus();
    if (f.active == hwnd) f.active = HWND();
    CallProcedure(hwnd, WM_NCDESTROY, 0, 0);
    // The record stays in place through WM_NCDESTROY, and the pointer is fetched again after the
    // handler has run.
    if ((w = FindWindowRecord(hwnd))) UnlinkWindow(*w);
    RemoveWindowRecord(hwnd);
}

// Walks a copy of the order, because DestroyWindow edits the real one; the lookup skips windows
// that an earlier step already destroyed. Only direct ownership is tested here: deeper levels go
// when DestroyWindow calls this again for each owned window.
void DestroyOwnedWindows(HWND owner) {
    std::vector<HWND> order = TopLevelOrder();
    for (HWND hwnd : order) {
        Window* w = FindWindowRecord(hwnd);
        if (w && w->owner == owner) DestroyWindow(hwnd);
    }
}

}  // namespace
}  // namespace platform::wm

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, INT16 x, INT16 y, INT16 width,
                    INT16 height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    using namespace platform::wm;
    std::shared_ptr<const WindowClass> windowClass = FindClass(className, instance);
    if (!windowClass) return HWND();
    bool child = (style & WS_CHILD) != 0;
    // A child must have an existing parent. A top-level window may pass 0, but a nonzero handle
    // must still be a known window.
    if ((child || parent) && !FindWindowRecord(parent)) return HWND();
    // An overlapped window always has a caption and a border.
    if (!child && !(style & WS_POPUP)) style |= WS_CAPTION | WS_CLIPSIBLINGS;

    auto record = std::make_unique<Window>();
    record->windowClass = windowClass;
    record->proc = windowClass->proc;
    record->style = style & ~WS_VISIBLE;  // shown below, once created
    record->exStyle = exStyle;
    record->rect = InitialRect(style, x, y, width, height);
    record->parent = child ? parent : HWND();
    // Owners are top-level windows: if the caller names a child, the top-level window holding it
    // becomes the owner.
    record->owner = child ? HWND() : TopLevelOf(parent);
    record->id = child ? menu.value : WORD(0);
    record->instance = instance;
    record->text = windowName ? windowName : "";
    record->extraBytes.assign(std::size_t(windowClass->windowExtraBytes), 0);
    // Ownership of the record moves to the registry here; from now on it is reached only through
    // the handle.
    HWND hwnd = AddWindowRecord(std::move(record));
    if (!hwnd) return HWND();
    // Linked before WM_CREATE, so the handler already finds the window in the tree.
    LinkWindow(*FindWindowRecord(hwnd));

    CREATESTRUCT cs = CreationParameters(*FindWindowRecord(hwnd), className, windowName, style, parent, menu, param);
    // The handler gets a pointer to a local structure, valid only during this call. A result of -1
    // refuses the window, which is then torn down like any other.
    if (CallProcedure(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return HWND();
    }
    SendSizeAndMove(hwnd);
    // Tests the caller's style, as the record had WS_VISIBLE removed. The lookup is needed because
    // a WM_SIZE or WM_MOVE handler may have destroyed the window.
    if (FindWindowRecord(hwnd) && (style & WS_VISIBLE)) ShowWindow(hwnd, SW_SHOW);
    return FindWindowRecord(hwnd) ? hwnd : HWND();
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, INT16 x, INT16 y, INT16 width, INT16 height,
                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

// The order matters: the tree is marked, owned windows go, the window is hidden and activation
// passes on, all before WM_DESTROY. That message runs from parent to child while the tree's
// records still exist; FreeTree then removes them from child to parent.
BOOL DestroyWindow(HWND hwnd) {
    using namespace platform::wm;
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    if (w->destroying) return TRUE;
    MarkDestroying(hwnd);
    DestroyOwnedWindows(hwnd);
    HideWindow(hwnd);
    // A window made active while hidden passes activation on too.
    if (Window* hidden = FindWindowRecord(hwnd); hidden && !hidden->IsChild()) ActivateAnotherWindow(hwnd);
    SendDestroy(hwnd);
    FreeTree(hwnd);
    CheckWindowUnderCursor();
    return TRUE;
}
