// The common open-file dialog: GetOpenFileName and its request block, and
// CommDlgExtendedError.
#pragma once

#include "platform/types.h"

// Flags of the request (OPENFILENAME.Flags).
inline constexpr DWORD OFN_READONLY = 0x00000001;  // the read-only box starts checked; on return, it was
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;  // the working directory stays as it was
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
inline constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;  // on return: not the default extension
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// The request. Texts are Windows-1252, except file names and paths, which
// are the bytes the file system holds (UTF-8 by convention).
//   lpstrFilter     pairs of a description and its patterns ("*.jpg;*.jpeg"),
//                   each zero-terminated, the list ended by an empty text
//   nFilterIndex    the pair shown first, from 1 (0 or past the end: 1); on
//                   return the pair shown last
//   lpstrFile       in: a name (or path) to propose, or empty; out: the
//                   chosen file's full path, nMaxFile bytes at most with the
//                   terminating zero
//   lpstrFileTitle  out (may be null): the chosen file's name alone,
//                   nMaxFileTitle bytes at most; a longer name is refused in
//                   the dialog, which says so and stays open
//   lpstrInitialDir the directory shown first (else the proposed path's, else
//                   the working directory)
//   lpstrTitle      the dialog's caption (null: "Open")
//   lpstrDefExt     an extension added to a typed name that has none
//   nFileOffset, nFileExtension  out: where the name and its extension start
//                   in lpstrFile (the extension 0 when there is none)
// lStructSize is sizeof(OPENFILENAME) or 72, the size of the 16-bit record
// that programs written for it give. Hooks, custom templates, multiple
// selection and the custom filter are not built: OFN_ENABLEHOOK,
// OFN_ENABLETEMPLATE, OFN_ENABLETEMPLATEHANDLE and OFN_ALLOWMULTISELECT make
// the call fail with CDERR_INITIALIZATION, lpstrCustomFilter is left alone.
using LPOFNHOOKPROC = UINT (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAME {
    DWORD lStructSize = 0;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter = nullptr;
    LPSTR lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;
    LPSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCSTR lpstrInitialDir = nullptr;
    LPCSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    UINT nFileOffset = 0;
    UINT nFileExtension = 0;
    LPCSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    LPOFNHOOKPROC lpfnHook = nullptr;
    LPCSTR lpTemplateName = nullptr;
};

inline constexpr DWORD kClassicOpenFileNameSize = 72;

// Runs the dialog, owned by hwndOwner (disabled meanwhile; none: no window
// is disabled). TRUE when a file was chosen; FALSE for Cancel and for a
// failure, which CommDlgExtendedError tells.
BOOL GetOpenFileName(OPENFILENAME* request);

// Why the last call failed; 0 after a success or Cancel.
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;
inline constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
// The chosen path does not fit nMaxFile: the first two bytes of lpstrFile
// hold the size it needs (low byte first) and the third is 0.
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
DWORD CommDlgExtendedError();

// The Help button (OFN_SHOWHELP) sends the message registered under this
// name to hwndOwner, wParam the dialog, lParam the request.
inline constexpr const char* HELPMSGSTRING = "commdlg_help";

// The dialog's controls, for tests that drive it.
inline constexpr INT16 kOpenFileNameEdit = 1152;
inline constexpr INT16 kOpenFileList = 1120;
inline constexpr INT16 kOpenDirectoryList = 1121;
inline constexpr INT16 kOpenDirectoryPath = 1088;
inline constexpr INT16 kOpenTypeList = 1136;
inline constexpr INT16 kOpenDriveList = 1137;
inline constexpr INT16 kOpenHelpButton = 1038;
inline constexpr INT16 kOpenReadOnlyBox = 1040;
