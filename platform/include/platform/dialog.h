// Dialog boxes, their controls, message boxes, the system menu and icons.
// Dialog boxes and message boxes are not built yet: DialogBox returns -1
// (no dialog could be made) and MessageBox 0 (no box could be shown).
#pragma once

#include "platform/window.h"

// MessageBox styles.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;

// Dialog and message box results (and the ids of their buttons).
inline constexpr INT16 IDOK = 1;
inline constexpr INT16 IDCANCEL = 2;
inline constexpr INT16 IDABORT = 3;
inline constexpr INT16 IDRETRY = 4;
inline constexpr INT16 IDIGNORE = 5;
inline constexpr INT16 IDYES = 6;
inline constexpr INT16 IDNO = 7;

// The system's icons, for LoadIcon(0, IDI_...).
inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);
inline const LPCSTR IDI_HAND = MAKEINTRESOURCE(32513);
inline const LPCSTR IDI_QUESTION = MAKEINTRESOURCE(32514);
inline const LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCE(32515);
inline const LPCSTR IDI_ASTERISK = MAKEINTRESOURCE(32516);

// Menu item flags (EnableMenuItem).
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;

// Messages of the dialog manager and of the controls the program talks to.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr UINT STM_SETICON = WM_USER + 0;
inline constexpr UINT STM_GETICON = WM_USER + 1;
inline constexpr UINT EM_LIMITTEXT = WM_USER + 21;

// Dialog boxes: runs the dialog `templateName` of `instance` modally, owned
// by `owner`, and returns the value given to EndDialog; -1 when the dialog
// cannot be made.
INT16 DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc);
BOOL EndDialog(HWND dialog, INT16 result);

// The control of a dialog (any window) with this id, or 0.
HWND GetDlgItem(HWND dialog, INT16 id);
LRESULT SendDlgItemMessage(HWND dialog, INT16 id, UINT msg, WPARAM wParam, LPARAM lParam);
INT16 GetDlgItemText(HWND dialog, INT16 id, LPSTR buffer, INT16 capacity);
void SetDlgItemText(HWND dialog, INT16 id, LPCSTR text);

// A message box; the id of the button that closed it, 0 when none could be shown.
INT16 MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// The system menu of a window (with `revert`, put back to its default), and
// the state of one of its items; EnableMenuItem returns the item's previous
// state, -1 when there is no such item.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
INT16 EnableMenuItem(HMENU menu, UINT item, UINT flags);

// An icon of a module by number (a registered icon resource), or one of
// the system's (instance 0, IDI_...); 0 when there is none.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
