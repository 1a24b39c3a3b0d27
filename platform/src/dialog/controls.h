// The platform's control classes and what the dialog manager asks of them
// beyond their public messages.
#pragma once

#include "platform/window.h"

namespace platform::dlg {

inline constexpr const char* kButtonClass = "BUTTON";
inline constexpr const char* kStaticClass = "STATIC";
inline constexpr const char* kEditClass = "EDIT";
inline constexpr const char* kDialogClass = "#32770";
inline constexpr const char* kScrollBarClass = "SCROLLBAR";
inline constexpr const char* kListBoxClass = "LISTBOX";
inline constexpr const char* kComboBoxClass = "COMBOBOX";

// Presses a button as a click does (an automatic box toggles, then
// BN_CLICKED goes to the parent).
inline constexpr UINT BM_CLICK = 0x00F5;

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Whether an edit holds its text as UTF-8 (it was set so), what is typed
// into it included; else its text is Windows-1252.
bool EditShowsUtf8(HWND edit);

}  // namespace platform::dlg
