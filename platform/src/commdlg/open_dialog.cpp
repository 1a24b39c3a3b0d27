/*
 * Runs the open-file dialog from its first message to its last. OpenDialogProc ties the window to
 * its OpenDialog at WM_INITDIALOG, and later messages find that record again by the window handle.
 * Command passes each control's notification to a handler; Ok gathers the box's text and the
 * request's limits, and acts on what InterpretOk answers. Browsing and refusals keep the dialog
 * open, while Accept and ReportTooSmall write into the caller's request and end it.
 */
#include "commdlg/open_dialog.h"

#include <unistd.h>

#include <cstring>
#include <unordered_map>

#include "commdlg/file_paths.h"
#include "commdlg/ok_choice.h"
#include "core/code_page.h"
#include "dialog/controls.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/window.h"

namespace platform::commdlg {
namespace {

// The open dialogs by window handle, since the dialog procedure receives only the handle. The
// pointers are not owned: WM_INITDIALOG enters them and WM_DESTROY takes them out.
std::unordered_map<WORD, OpenDialog*>& Dialogs() {
    static std::unordered_map<WORD, OpenDialog*> dialogs;
    return dialogs;
}

OpenDialog* Find(HWND hwnd) {
    auto found = Dialogs().find(hwnd.value);
    return found == Dialogs().end() ? nullptr : found->second;
}

std::string BoxText(HWND dialog) {
    HWND box = GetDlgItem(dialog, kOpenFileNameEdit);
    // Room for the terminating zero is added for the call, then the text is cut to the count of
    // characters really copied.
    std::string text(std::size_t(GetWindowTextLength(box)) + 1, '\0');
    text.resize(std::size_t(GetWindowText(box, text.data(), INT16(text.size()))));
    return text;
}

void SetBoxText(const OpenDialog& d, const std::string& text) {
    SetDlgItemText(d.hwnd, kOpenFileNameEdit, text.c_str());
    // Selects the whole text, so that the next key typed replaces it.
    SendDlgItemMessage(d.hwnd, kOpenFileNameEdit, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
}

// The box's text as the file system's bytes: the chosen name while the box
// shows it (whatever its bytes), a text the box holds as UTF-8 as it is,
// else the typed Windows-1252 text in UTF-8.
std::string TypedBytes(const OpenDialog& d) {
    std::string text = BoxText(d.hwnd);
    // A name from the file system may hold bytes in no known encoding. Converting it would name a
    // different file, so it is compared first and returned untouched.
    if (!d.chosenName.empty() && text == d.chosenName) return text;
    if (dlg::EditShowsUtf8(GetDlgItem(d.hwnd, kOpenFileNameEdit))) return text;
    return Windows1252ToUtf8(text);
}

void Centre(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    INT16 width = INT16(r.right - r.left), height = INT16(r.bottom - r.top);
    MoveWindow(hwnd, INT16((GetSystemMetrics(SM_CXSCREEN) - width) / 2),
               INT16((GetSystemMetrics(SM_CYSCREEN) - height) / 2), width, height, FALSE);
}

std::string InitialDirectory(const OpenDialog& d) {
    const OPENFILENAME& r = *d.request;
    char cwd[4096];
    std::string working = getcwd(cwd, sizeof cwd) ? cwd : "/";
    // The request's directory goes first, then that of the proposed file, then the working
    // directory. One that does not exist is passed over without a message.
    if (r.lpstrInitialDir && *r.lpstrInitialDir) {
        std::string given = ResolvePath(working, r.lpstrInitialDir, d.home);
        if (IsDirectory(given)) return given;
    }
    // Without a slash the proposed file is a bare name and says nothing about a directory.
    if (r.lpstrFile && std::strchr(r.lpstrFile, '/')) {
        std::string proposed = ParentOf(ResolvePath(working, r.lpstrFile, d.home));
        if (IsDirectory(proposed)) return proposed;
    }
    return NormalizedPath(working);
}

void Initialise(OpenDialog& d) {
    const OPENFILENAME& r = *d.request;
    Centre(d.hwnd);
    HWND types = GetDlgItem(d.hwnd, kOpenTypeList);
    for (const FileFilter& filter : d.filters) SendMessage(types, CB_ADDSTRING, 0, LPARAM(filter.description.c_str()));
    SendMessage(types, CB_SETCURSEL, WPARAM(d.filter), 0);
    // The entries go into the list in this order, and RootChosen uses the selected position as an
    // index here.
    d.roots = {"/", d.home};
    for (const std::string& root : d.roots) {
        std::string shown = ShownName(root);
        SendDlgItemMessage(d.hwnd, kOpenDriveList, CB_ADDSTRING, 0, LPARAM(shown.c_str()));
    }
    CheckDlgButton(d.hwnd, kOpenReadOnlyBox, (r.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
    ShowDirectory(d, InitialDirectory(d));
    bool proposed = r.lpstrFile && *r.lpstrFile;
    // Remembered so that TypedBytes knows the text again and returns it unconverted if the user
    // leaves it as it is.
    if (proposed) d.chosenName = LastPartOf(r.lpstrFile);
    SetBoxText(d, proposed ? d.chosenName : CurrentPatternText(d));
    SetFocus(GetDlgItem(d.hwnd, kOpenFileNameEdit));
}

void ShowAndOfferPattern(OpenDialog& d, const std::string& directory) {
    ShowDirectory(d, directory);
    SetBoxText(d, CurrentPatternText(d));
}

std::string RefusalText(const OpenDialog& d, const OkOutcome& outcome) {
    std::string name = ShownName(outcome.name);
    switch (outcome.refusal) {
        case Refusal::PathMissing:
            return ShownName(outcome.path) + "\nPath does not exist.\nCheck that the correct path was given.";
        case Refusal::FileMissing:
            return name + "\nFile not found.\nCheck that the correct path and file name were given.";
        case Refusal::NameTooLong:
            // The buffer size counts the terminating zero, so 13 bytes take a name of 12.
            // InterpretOk gives this refusal only for a size above 0, so the subtraction cannot
            // wrap.
            return name + "\nThis file name is too long for this program, which takes names of at most " +
                   std::to_string(d.request->nMaxFileTitle - 1) + " characters.\nChoose a file with a shorter name.";
        default:
            return name + "\nThis is not a valid file name.";
    }
}

void Refuse(OpenDialog& d, const OkOutcome& outcome) {
    char caption[256];
    GetWindowText(d.hwnd, caption, sizeof caption);
    MessageBox(d.hwnd, RefusalText(d, outcome).c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
    // The message box took the focus; giving it back with the text selected lets the user type a
    // correction at once.
    SetFocus(GetDlgItem(d.hwnd, kOpenFileNameEdit));
    SendDlgItemMessage(d.hwnd, kOpenFileNameEdit, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
}

// The required size in the first two bytes, low byte first, and a zero.
void ReportTooSmall(OpenDialog& d, const std::string& path) {
    OPENFILENAME& r = *d.request;
    std::size_t needed = path.size() + 1;
    // A path that needs 300 bytes (0x012C) stores 0x2C, then 0x01. Each write has its own test,
    // since the buffer may be only one or two bytes long.
    if (r.nMaxFile >= 1) r.lpstrFile[0] = char(needed & 0xFF);
    if (r.nMaxFile >= 2) r.lpstrFile[1] = char((needed >> 8) & 0xFF);
    if (r.nMaxFile >= 3) r.lpstrFile[2] = '\0';
    d.error = FNERR_BUFFERTOOSMALL;
    // Ends with 0 like a cancel, so `error` has to be set for the caller to see the difference.
    EndDialog(d.hwnd, 0);
}

void Accept(OpenDialog& d, const OkOutcome& outcome) {
    OPENFILENAME& r = *d.request;
    // Neither copy checks a length: InterpretOk answers Accept only when the path, and the name if
    // there is a title buffer, fit with their zeros.
    std::memcpy(r.lpstrFile, outcome.path.c_str(), outcome.path.size() + 1);
    if (r.lpstrFileTitle && r.nMaxFileTitle > 0)
        std::memcpy(r.lpstrFileTitle, outcome.name.c_str(), outcome.name.size() + 1);
    // For "/home/ann/a.jpg" the name starts at 15 - 5 = 10, and its extension, 2 into the name, at
    // 12.
    r.nFileOffset = UINT(outcome.path.size() - outcome.name.size());
    std::size_t extension = ExtensionStart(outcome.name);
    r.nFileExtension = extension == std::string::npos ? 0 : UINT(r.nFileOffset + extension);
    // Back to the request's counting from 1, with 0 when it had no filters.
    r.nFilterIndex = DWORD(d.filters.empty() ? 0 : d.filter + 1);
    // Both flags are cleared first, because the caller's own values would otherwise pass for
    // results.
    r.Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
    if (IsDlgButtonChecked(d.hwnd, kOpenReadOnlyBox)) r.Flags |= OFN_READONLY;
    std::string defaultExtension = r.lpstrDefExt ? r.lpstrDefExt : "";
    // A name without an extension compares as an empty text, and so counts as different from a
    // given default.
    std::string extensionText = extension == std::string::npos ? "" : outcome.name.substr(extension);
    if (!defaultExtension.empty() && lstrcmpi(extensionText.c_str(), defaultExtension.c_str()) != 0)
        r.Flags |= OFN_EXTENSIONDIFFERENT;
    if (!(r.Flags & OFN_NOCHANGEDIR) && chdir(ParentOf(outcome.path).c_str()) != 0) {
        // The choice stands; the working directory stays where it was.
    }
    EndDialog(d.hwnd, 1);
}

void OpenSelectedDirectory(OpenDialog& d) {
    int item = int(SendDlgItemMessage(d.hwnd, kOpenDirectoryList, LB_GETCURSEL, 0, 0));
    // The position is negative when nothing is selected.
    if (item < 0 || std::size_t(item) >= d.directories.size()) return;
    ShowDirectory(d, d.directories[std::size_t(item)].path);
}

void Ok(OpenDialog& d) {
    // While the directories list has the focus, OK opens its selected entry and leaves the box's
    // text unread.
    if (GetFocus() == GetDlgItem(d.hwnd, kOpenDirectoryList)) return OpenSelectedDirectory(d);
    const OPENFILENAME& r = *d.request;
    OkRequest request;
    request.directory = d.directory;
    request.typed = TypedBytes(d);
    request.home = d.home;
    request.flags = r.Flags;
    request.maxFile = r.nMaxFile;
    // A size without a buffer must not limit the name, so it is passed as 0, which turns the check
    // off.
    request.maxFileTitle = r.lpstrFileTitle ? r.nMaxFileTitle : 0;
    request.defaultExtension = r.lpstrDefExt ? r.lpstrDefExt : "";
    OkOutcome outcome = InterpretOk(request);
    switch (outcome.kind) {
        case OkKind::ShowDirectory:
            return ShowAndOfferPattern(d, outcome.directory);
        case OkKind::UsePattern:
            // Stored before the directory is shown again, so that the typed pattern is already in
            // place. FilterChosen clears it when a filter is picked.
            d.typedPattern = outcome.pattern;
            return ShowAndOfferPattern(d, outcome.directory);
        case OkKind::Refuse:
            return Refuse(d, outcome);
        case OkKind::TooSmall:
            return ReportTooSmall(d, outcome.path);
        case OkKind::Accept:
            return Accept(d, outcome);
        case OkKind::Nothing:
            return;
    }
}

void FileChosen(OpenDialog& d) {
    int item = int(SendDlgItemMessage(d.hwnd, kOpenFileList, LB_GETCURSEL, 0, 0));
    if (item < 0 || std::size_t(item) >= d.listing.files.size()) return;
    // Keeps the name's exact bytes for TypedBytes, which compares the box's text with them.
    d.chosenName = d.listing.files[std::size_t(item)];
    SetDlgItemText(d.hwnd, kOpenFileNameEdit, d.chosenName.c_str());
}

void FilterChosen(OpenDialog& d) {
    int chosen = int(SendDlgItemMessage(d.hwnd, kOpenTypeList, CB_GETCURSEL, 0, 0));
    if (chosen < 0) return;
    d.filter = chosen;
    d.typedPattern.clear();
    std::string text = BoxText(d.hwnd);
    ShowDirectory(d, d.directory);
    // A file name the user has typed survives a change of filter; only an empty box or an old
    // pattern is replaced.
    if (text.empty() || HasWildcards(text)) SetBoxText(d, CurrentPatternText(d));
}

void RootChosen(OpenDialog& d) {
    int chosen = int(SendDlgItemMessage(d.hwnd, kOpenDriveList, CB_GETCURSEL, 0, 0));
    // The home directory may be missing or gone, in which case the choice changes nothing.
    if (chosen >= 0 && std::size_t(chosen) < d.roots.size() && IsDirectory(d.roots[std::size_t(chosen)]))
        ShowDirectory(d, d.roots[std::size_t(chosen)]);
}

void Help(const OpenDialog& d) {
    HWND owner = d.request->hwndOwner;
    UINT message = RegisterWindowMessage(HELPMSGSTRING);
    // The owner is told through a registered message that carries the dialog's handle and the
    // request. Without an owner, or if registering failed, the button does nothing.
    if (owner && message) SendMessage(owner, message, d.hwnd.value, reinterpret_cast<LPARAM>(d.request));
}

void Command(OpenDialog& d, WORD id, WORD code) {
    switch (id) {
        case IDOK:
            return Ok(d);
        case IDCANCEL:
            EndDialog(d.hwnd, 0);
            return;
        case kOpenHelpButton:
            return Help(d);
        case kOpenFileList:
            if (code == LBN_SELCHANGE) FileChosen(d);
            // A double click counts as OK on the name that the selection change has already put
            // into the box.
            if (code == LBN_DBLCLK) Ok(d);
            return;
        case kOpenDirectoryList:
            if (code == LBN_DBLCLK) OpenSelectedDirectory(d);
            return;
        case kOpenTypeList:
            if (code == CBN_SELCHANGE) FilterChosen(d);
            return;
        case kOpenDriveList:
            if (code == CBN_SELCHANGE) RootChosen(d);
            return;
        default:
            return;
    }
}

}  // namespace

BOOL OpenDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        OpenDialog* d = reinterpret_cast<OpenDialog*>(lParam);
        d->hwnd = hwnd;
        // Entered before Initialise, whose calls to the controls can send messages back to this
        // procedure.
        Dialogs()[hwnd.value] = d;
        Initialise(*d);
        return FALSE;  // the focus is on the name box
    }
    if (msg == WM_MEASUREITEM) {  // before WM_INITDIALOG, while the lists are made
        // Answered ahead of the lookup below, which would find no record yet; the height therefore
        // comes from the window alone.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = ListItemHeight(hwnd);
        return TRUE;
    }
    OpenDialog* d = Find(hwnd);
    // Messages before WM_INITDIALOG or after WM_DESTROY have no record and are left to the default
    // handling.
    if (!d) return FALSE;
    switch (msg) {
        case WM_COMMAND:
            // The control's id fills wParam, and the notification code is the high word of lParam.
            Command(*d, wParam, HIWORD(DWORD(lParam)));
            return TRUE;
        case WM_DRAWITEM:
            DrawListItem(*d, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_DESTROY:
            // The record is a local variable of GetOpenFileName, so an entry left here would point
            // to a dead object once that returns.
            Dialogs().erase(hwnd.value);
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace platform::commdlg
