// Window classes, windows, the message queue, timers, hooks, focus and the cursor.
#pragma once

#include "platform/types.h"

// Messages.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_NCPAINT = 0x0085;
inline constexpr UINT WM_NCACTIVATE = 0x0086;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
// Mouse messages over the frame: wParam the hit-test code, lParam the
// cursor in screen coordinates.
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONUP = 0x00A2;
inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MBUTTONUP = 0x0208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
inline constexpr UINT WM_PALETTEISCHANGING = 0x0310;
inline constexpr UINT WM_PALETTECHANGED = 0x0311;
inline constexpr UINT WM_USER = 0x0400;

// WM_ACTIVATE states.
inline constexpr WPARAM WA_INACTIVE = 0;
inline constexpr WPARAM WA_ACTIVE = 1;
inline constexpr WPARAM WA_CLICKACTIVE = 2;

// System commands (compared with the whole wParam).
inline constexpr WPARAM SC_SIZE = 0xF000;
inline constexpr WPARAM SC_MOVE = 0xF010;
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_MAXIMIZE = 0xF030;
inline constexpr WPARAM SC_NEXTWINDOW = 0xF040;
inline constexpr WPARAM SC_PREVWINDOW = 0xF050;
inline constexpr WPARAM SC_CLOSE = 0xF060;
inline constexpr WPARAM SC_MOUSEMENU = 0xF090;
inline constexpr WPARAM SC_KEYMENU = 0xF100;
inline constexpr WPARAM SC_RESTORE = 0xF120;
inline constexpr WPARAM SC_TASKLIST = 0xF130;
inline constexpr WPARAM SC_SCREENSAVE = 0xF140;
inline constexpr WPARAM SC_HOTKEY = 0xF150;

// Class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_SAVEBITS = 0x0800;

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;

inline constexpr INT16 CW_USEDEFAULT = INT16(-32768);

// ShowWindow commands.
inline constexpr INT16 SW_HIDE = 0;
inline constexpr INT16 SW_SHOWNORMAL = 1;
inline constexpr INT16 SW_SHOW = 5;
inline constexpr INT16 SW_SHOWNA = 8;
inline constexpr INT16 SW_SHOWMINIMIZED = 2;
inline constexpr INT16 SW_SHOWMAXIMIZED = 3;
inline constexpr INT16 SW_SHOWNOACTIVATE = 4;
inline constexpr INT16 SW_MINIMIZE = 6;
inline constexpr INT16 SW_SHOWMINNOACTIVE = 7;
inline constexpr INT16 SW_RESTORE = 9;

// PeekMessage flags.
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

// Window words and longs.
inline constexpr INT16 GWW_HINSTANCE = -6;
inline constexpr INT16 GWW_HWNDPARENT = -8;
inline constexpr INT16 GWW_ID = -12;
inline constexpr INT16 GWL_STYLE = -16;
inline constexpr INT16 GWL_EXSTYLE = -20;
inline constexpr INT16 GWL_WNDPROC = -4;

// Hooks.
inline constexpr INT16 WH_MSGFILTER = -1;
inline constexpr INT16 MSGF_DIALOGBOX = 0;
inline constexpr INT16 MSGF_MESSAGEBOX = 1;
inline constexpr INT16 MSGF_MENU = 2;

// Virtual keys.
inline constexpr WORD VK_LBUTTON = 0x01;
inline constexpr WORD VK_RBUTTON = 0x02;
inline constexpr WORD VK_MBUTTON = 0x04;
inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_TAB = 0x09;
inline constexpr WORD VK_RETURN = 0x0D;
inline constexpr WORD VK_SHIFT = 0x10;
inline constexpr WORD VK_CONTROL = 0x11;
inline constexpr WORD VK_MENU = 0x12;
inline constexpr WORD VK_ESCAPE = 0x1B;
inline constexpr WORD VK_SPACE = 0x20;
inline constexpr WORD VK_PRIOR = 0x21;  // Page Up
inline constexpr WORD VK_NEXT = 0x22;   // Page Down
inline constexpr WORD VK_END = 0x23;
inline constexpr WORD VK_HOME = 0x24;
inline constexpr WORD VK_LEFT = 0x25;
inline constexpr WORD VK_UP = 0x26;
inline constexpr WORD VK_RIGHT = 0x27;
inline constexpr WORD VK_DOWN = 0x28;
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_F1 = 0x70;
inline constexpr WORD VK_F4 = 0x73;
inline constexpr WORD VK_F10 = 0x79;
inline constexpr WORD VK_F12 = 0x7B;
// A character typed without a key of its own (bits 16 to 23 of lParam hold it).
inline constexpr WORD VK_PACKET = 0xE7;

// Mouse-message key state (wParam).
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;

// Bit 29 of a key message's lParam: Alt was down.
inline constexpr LPARAM KF_ALTDOWN_LPARAM = LPARAM(1) << 29;

// Hit-test codes (low word of WM_SETCURSOR's and WM_MOUSEACTIVATE's lParam).
inline constexpr INT16 HTERROR = -2;
inline constexpr INT16 HTNOWHERE = 0;
inline constexpr INT16 HTCLIENT = 1;
inline constexpr INT16 HTCAPTION = 2;
inline constexpr INT16 HTSYSMENU = 3;
inline constexpr INT16 HTBORDER = 18;

// WM_MOUSEACTIVATE results.
inline constexpr LRESULT MA_ACTIVATE = 1;
inline constexpr LRESULT MA_ACTIVATEANDEAT = 2;
inline constexpr LRESULT MA_NOACTIVATE = 3;
inline constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

// Timer callback: SetTimer's callback argument, cast with AsFarProc.
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);

// The system's arrow cursor, for LoadCursor(0, IDC_ARROW).
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    INT16 cbClsExtra = 0;
    INT16 cbWndExtra = 0;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
};

struct CREATESTRUCT {
    LPVOID lpCreateParams = nullptr;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    INT16 cy = 0;
    INT16 cx = 0;
    INT16 y = 0;
    INT16 x = 0;
    LONG style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase = 0;
    RECT rcPaint;
    BOOL fRestore = 0;
    BOOL fIncUpdate = 0;
    BYTE rgbReserved[16] = {};
};

// Classes and windows.
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, INT16 x, INT16 y, INT16 width,
                    INT16 height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, INT16 x, INT16 y, INT16 width, INT16 height,
                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND hwnd);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
// TRUE when the window was visible before. Showing a top-level window activates
// it unless the command says otherwise (SW_SHOWNA, SW_SHOWNOACTIVATE).
BOOL ShowWindow(HWND hwnd, INT16 command);
void MoveWindow(HWND hwnd, INT16 x, INT16 y, INT16 width, INT16 height, BOOL repaint);
void GetClientRect(HWND hwnd, RECT* rect);
// Grows a client rectangle to the window rectangle that windows of this style
// have around it.
void AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
void AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
void GetWindowRect(HWND hwnd, RECT* rect);
void ClientToScreen(HWND hwnd, POINT* point);
void ScreenToClient(HWND hwnd, POINT* point);
HWND GetParent(HWND hwnd);
// A window related to `hwnd`: its first child, its siblings in z-order (for
// the children of a dialog, the order of its template), its owner.
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;
HWND GetWindow(HWND hwnd, UINT relation);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDesktopWindow();
HWND WindowFromPoint(POINT point);
WORD GetWindowWord(HWND hwnd, INT16 index);
LONG GetWindowLong(HWND hwnd, INT16 index);
LONG SetWindowLong(HWND hwnd, INT16 index, LONG value);
// Extra window bytes only (index 0 and up).
WORD SetWindowWord(HWND hwnd, INT16 index, WORD value);
void SetWindowText(HWND hwnd, LPCSTR text);
INT16 GetWindowText(HWND hwnd, LPSTR buffer, INT16 capacity);
INT16 GetWindowTextLength(HWND hwnd);
INT16 GetClassName(HWND hwnd, LPSTR buffer, INT16 capacity);

// Messages. The queue gives out posted messages first (in order), WM_QUIT once
// no posted message is left, then input in order of arrival, then WM_PAINT
// for a window with an update region, then WM_TIMER for a due timer.
// GetMessage waits for one (the simulated clock jumps ahead meanwhile) and
// returns FALSE for WM_QUIT.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(INT16 exitCode);
// A message number of 0xC000 to 0xFFFF, the same for the same name in any
// letter case; 0 for an empty name. Setting the program's environment variable
// NAME_FAIL_REGISTER_MESSAGE=1 (QJPEG_FAIL_REGISTER_MESSAGE for qjpeg) makes
// every registration fail (0), so that tests can run a program without its
// registered message.
UINT RegisterWindowMessage(LPCSTR name);
DWORD GetMessageTime();
DWORD GetTickCount();
// Key state as of the last key message taken from the queue (GetKeyState) or
// as of now (GetAsyncKeyState): bit 15 set while down, bit 0 toggles.
INT16 GetKeyState(INT16 virtualKey);
INT16 GetAsyncKeyState(INT16 virtualKey);

// Timers. The period is rounded up to whole ticks of the classic timer
// (55 ms unless the host says otherwise), at least one tick; a late timer
// gives one WM_TIMER, however late. Destroying the window kills its timers.
// Without a window the timer gets an identifier of its own (the result).
UINT SetTimer(HWND hwnd, UINT id, UINT periodMs, FARPROC callback);
BOOL KillTimer(HWND hwnd, UINT id);

// Painting and device contexts of windows.
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
void ValidateRect(HWND hwnd, const RECT* rect);
void UpdateWindow(HWND hwnd);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Validates the update region, sends WM_ERASEBKGND when it asks for an erase,
// and gives a DC clipped to it.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
INT16 ReleaseDC(HWND hwnd, HDC hdc);

// Focus and activation.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();

// Hooks. SetWindowsHook returns the previous hook, which DefHookProc calls.
HOOKPROC SetWindowsHook(INT16 hookId, HOOKPROC proc);
BOOL UnhookWindowsHook(INT16 hookId, HOOKPROC proc);
LRESULT DefHookProc(INT16 code, WPARAM wParam, LPARAM lParam, HOOKPROC* previous);
BOOL CallMsgFilter(MSG* msg, INT16 code);

// Callable instances and modules.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);
HMODULE GetModuleHandle(LPCSTR moduleName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);

// The cursor.
// SetCursor(0) hides the cursor over the program's windows.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
void GetCursorPos(POINT* point);
// Clamped to the screen; a mouse move follows, as for real movement.
void SetCursorPos(INT16 x, INT16 y);
INT16 ShowCursor(BOOL show);

// Cast a procedure to FARPROC for MakeProcInstance and back.
template <class Proc>
FARPROC AsFarProc(Proc proc) {
    return reinterpret_cast<FARPROC>(proc);
}
template <class Proc>
Proc FromFarProc(FARPROC proc) {
    return reinterpret_cast<Proc>(proc);
}
