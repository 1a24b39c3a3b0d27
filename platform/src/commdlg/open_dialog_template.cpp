/*
 * Describes the dialog as constant tables of controls and turns them into a template.
 * OpenDialogItems picks the controls for the request's flags, and OpenDialogTemplate puts the
 * frame, caption and font around them. The template is given a pointer into the item vector, so
 * the caller should keep that vector alive and unchanged while the template is in use.
 */
#include "commdlg/open_dialog_template.h"

#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dialog.h"

namespace platform::commdlg {
namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
// LBS_HASSTRINGS makes these owner-drawn lists keep the text passed to LB_ADDSTRING, leaving the
// item data free for the row's index. LBS_SORT is left out because Fill counts on the order of
// adding.
constexpr DWORD kList = kShown | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                        LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kCombo = kShown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kLabel = kShown | SS_LEFT;

// The order is also the tab order, and a label's "&" letter leads to the next control that takes
// the focus, so keep each label ahead of its control. SS_NOPREFIX lets a "&" in a path show as
// itself.
constexpr DialogItemTemplate kBefore[] = {
    {"STATIC", "File &Name:", -1, 6, 6, 76, 9, kLabel},
    {"EDIT", "", kOpenFileNameEdit, 6, 16, 90, 12, kShown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
    {"LISTBOX", "", kOpenFileList, 6, 32, 90, 68, kList},
    {"STATIC", "&Directories:", -1, 110, 6, 92, 9, kLabel},
    {"STATIC", "", kOpenDirectoryPath, 110, 18, 92, 9, kShown | SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {"LISTBOX", "", kOpenDirectoryList, 110, 32, 92, 68, kList},
    {"STATIC", "List Files of &Type:", -1, 6, 104, 90, 9, kLabel},
    {"COMBOBOX", "", kOpenTypeList, 6, 114, 90, 60, kCombo},
    {"STATIC", "Dri&ves:", -1, 110, 104, 92, 9, kLabel},
    {"COMBOBOX", "", kOpenDriveList, 110, 114, 92, 40, kCombo},
    {"BUTTON", "OK", IDOK, 208, 6, 50, 14, kShown | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 208, 24, 50, 14, kShown | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON},
};
constexpr DialogItemTemplate kHelp = {
    "BUTTON", "&Help", kOpenHelpButton, 208, 46, 50, 14, kShown | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON};
constexpr DialogItemTemplate kReadOnly = {
    "BUTTON", "&Read Only", kOpenReadOnlyBox, 208, 68, 50, 12, kShown | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX};

}  // namespace

// Flags of 0 give the twelve fixed items plus Read Only, since that box is left out only on
// request.
std::vector<DialogItemTemplate> OpenDialogItems(DWORD flags) {
    std::vector<DialogItemTemplate> items(std::begin(kBefore), std::end(kBefore));
    if (flags & OFN_SHOWHELP) items.push_back(kHelp);
    if (!(flags & OFN_HIDEREADONLY)) items.push_back(kReadOnly);
    return items;
}

DialogTemplate OpenDialogTemplate(const char* caption, const std::vector<DialogItemTemplate>& items) {
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN | WS_VISIBLE;
    return {style, 0, 0, 264, 134, caption, "MS Sans Serif", 8, items.data(), items.size()};
}

}  // namespace platform::commdlg
