// Dialog boxes, their controls, message boxes, the system menu and icons.
//
// A dialog is made from a template of its module (platform/resource.h). Its
// controls are windows of the platform's classes "BUTTON", "STATIC" and
// "EDIT"; they notify their parent with WM_COMMAND: wParam the control's id,
// lParam MAKELPARAM(control handle, notification code).
#pragma once

#include "platform/window.h"

// Dialog styles (the template's style, beside the window styles).
inline constexpr DWORD DS_ABSALIGN = 0x0001;
inline constexpr DWORD DS_SYSMODAL = 0x0002;
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_NOIDLEMSG = 0x0100;

// Window extra bytes of a dialog (GetWindowLong/SetWindowLong).
inline constexpr INT16 DWL_MSGRESULT = 0;
inline constexpr INT16 DWL_USER = 8;
inline constexpr INT16 DLGWINDOWEXTRA = 30;

// Button styles.
inline constexpr DWORD BS_PUSHBUTTON = 0x00;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
inline constexpr DWORD BS_CHECKBOX = 0x02;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x03;
inline constexpr DWORD BS_RADIOBUTTON = 0x04;
inline constexpr DWORD BS_3STATE = 0x05;
inline constexpr DWORD BS_AUTO3STATE = 0x06;
inline constexpr DWORD BS_GROUPBOX = 0x07;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
inline constexpr DWORD BS_LEFTTEXT = 0x20;

// Static styles.
inline constexpr DWORD SS_LEFT = 0x00;
inline constexpr DWORD SS_CENTER = 0x01;
inline constexpr DWORD SS_RIGHT = 0x02;
inline constexpr DWORD SS_ICON = 0x03;
inline constexpr DWORD SS_BLACKRECT = 0x04;
inline constexpr DWORD SS_GRAYRECT = 0x05;
inline constexpr DWORD SS_WHITERECT = 0x06;
inline constexpr DWORD SS_BLACKFRAME = 0x07;
inline constexpr DWORD SS_GRAYFRAME = 0x08;
inline constexpr DWORD SS_WHITEFRAME = 0x09;
inline constexpr DWORD SS_SIMPLE = 0x0B;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
inline constexpr DWORD SS_NOPREFIX = 0x80;

// Edit styles.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_READONLY = 0x0800;

// Dialog manager messages.
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
// DM_GETDEFID's high word when the dialog has a default button.
inline constexpr WORD DC_HASDEFID = 0x534B;

// Button messages and notifications.
inline constexpr UINT BM_GETCHECK = WM_USER + 0;
inline constexpr UINT BM_SETCHECK = WM_USER + 1;
inline constexpr UINT BM_GETSTATE = WM_USER + 2;
inline constexpr UINT BM_SETSTATE = WM_USER + 3;
inline constexpr UINT BM_SETSTYLE = WM_USER + 4;
inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;
inline constexpr UINT BST_INDETERMINATE = 2;
inline constexpr UINT BST_PUSHED = 0x0004;  // BM_GETSTATE: shown pressed
inline constexpr UINT BST_FOCUS = 0x0008;   // BM_GETSTATE: has the focus
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD BN_DOUBLECLICKED = 5;

// Static messages.
inline constexpr UINT STM_SETICON = WM_USER + 0;
inline constexpr UINT STM_GETICON = WM_USER + 1;

// Edit messages and notifications. EM_GETSEL returns MAKELONG(start, end);
// EM_SETSEL takes them in lParam (an end of -1 is the end of the text).
inline constexpr UINT EM_GETSEL = WM_USER + 0;
inline constexpr UINT EM_SETSEL = WM_USER + 1;
inline constexpr UINT EM_GETMODIFY = WM_USER + 8;
inline constexpr UINT EM_SETMODIFY = WM_USER + 9;
inline constexpr UINT EM_REPLACESEL = WM_USER + 18;
inline constexpr UINT EM_LIMITTEXT = WM_USER + 21;
inline constexpr UINT EM_SETPASSWORDCHAR = WM_USER + 28;
inline constexpr UINT EM_SETREADONLY = WM_USER + 31;
inline constexpr UINT EM_GETPASSWORDCHAR = WM_USER + 34;
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_UPDATE = 0x0400;
inline constexpr WORD EN_MAXTEXT = 0x0501;

// WM_GETDLGCODE answers: what a control wants of the dialog manager's keys.
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr LRESULT DLGC_HASSETSEL = 0x0008;
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
inline constexpr LRESULT DLGC_STATIC = 0x0100;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

// MessageBox styles.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x00F0;
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_DEFMASK = 0x0F00;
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

// Dialog boxes: runs the dialog `templateName` of `instance` modally, owned
// by `owner` (disabled while it runs), and returns the value given to
// EndDialog; -1 when the dialog cannot be made. DialogBoxParam hands `param`
// to WM_INITDIALOG as its lParam.
INT16 DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc);
INT16 DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc, LPARAM param);
BOOL EndDialog(HWND dialog, INT16 result);

// The window procedure of dialogs: calls the dialog procedure and does the
// default dialog handling for what it leaves.
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// The dialog manager's keyboard (Tab, arrows, Enter, Esc, mnemonics) for a
// message of `dialog` or one of its controls; TRUE when it took the message
// (and handled or dispatched it).
BOOL IsDialogMessage(HWND dialog, MSG* msg);

// The next (or previous) visible, enabled control with WS_TABSTOP after
// `control`, going round; the next in its WS_GROUP group.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Dialog units of the dialog's font to pixels, in place.
void MapDialogRect(HWND dialog, RECT* rect);
// The base units of the system font: width in the low word, height in the high.
LONG GetDialogBaseUnits();

// The control of a dialog (any window) with this id, or 0.
HWND GetDlgItem(HWND dialog, INT16 id);
INT16 GetDlgCtrlID(HWND control);
LRESULT SendDlgItemMessage(HWND dialog, INT16 id, UINT msg, WPARAM wParam, LPARAM lParam);
INT16 GetDlgItemText(HWND dialog, INT16 id, LPSTR buffer, INT16 capacity);
void SetDlgItemText(HWND dialog, INT16 id, LPCSTR text);
// A number as text in a control, and back. GetDlgItemInt reads leading
// blanks, a minus sign when `isSigned`, then digits only; `translated` (may
// be null) is FALSE and the result 0 for an empty text, any other character
// or a value past 16 bits.
void SetDlgItemInt(HWND dialog, INT16 id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, INT16 id, BOOL* translated, BOOL isSigned);
// Check boxes and radio buttons.
void CheckDlgButton(HWND dialog, INT16 id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, INT16 id);
void CheckRadioButton(HWND dialog, INT16 firstId, INT16 lastId, INT16 checkId);

// A message box; the id of the button that closed it, 0 when none could be shown.
INT16 MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// The system menu of a window (with `revert`, put back to its default; the
// result is then 0), and the state of one of its items; EnableMenuItem
// returns the item's previous state, -1 when there is no such item.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
INT16 EnableMenuItem(HMENU menu, UINT item, UINT flags);

// An icon of a module by number (a registered icon resource), or one of
// the system's (instance 0, IDI_...); 0 when there is none.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
// Draws an icon with its top-left corner at (x, y); its transparent pixels
// leave what is there.
BOOL DrawIcon(HDC hdc, INT16 x, INT16 y, HICON icon);
