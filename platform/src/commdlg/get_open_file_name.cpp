// GetOpenFileName and CommDlgExtendedError: the request checked, the dialog
// run modally, what went wrong kept for the next question.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "commdlg/file_paths.h"
#include "commdlg/open_dialog.h"
#include "commdlg/open_dialog_template.h"
#include "dialog/modal_loop.h"
#include "platform/commdlg.h"

namespace {

using namespace platform::commdlg;

// One value for the whole process, handed out by reference so that GetOpenFileName can assign to
// it and CommDlgExtendedError can read it afterwards.
DWORD& LastError() {
    static DWORD error = 0;
    return error;
}

// A request with even one of these flags is refused with CDERR_INITIALIZATION, before a dialog is
// shown.
constexpr DWORD kNotBuilt = OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE | OFN_ALLOWMULTISELECT;

DWORD RequestError(const OPENFILENAME* r) {
    // The null test must stay first, as the rest reads through the pointer. Two structure sizes
    // are accepted.
    if (!r || (r->lStructSize != sizeof(OPENFILENAME) && r->lStructSize != kClassicOpenFileNameSize))
        return CDERR_STRUCTSIZE;
    if (!r->lpstrFile || r->nMaxFile == 0 || (r->Flags & kNotBuilt)) return CDERR_INITIALIZATION;
    return 0;
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    // NormalizedPath needs an absolute path, so a relative or empty HOME is passed over for the
    // user database, and the root is the last resort.
    if (home && *home == '/') return NormalizedPath(home);
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir && *entry->pw_dir == '/' ? NormalizedPath(entry->pw_dir) : "/";
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* request) {
    LastError() = RequestError(request);
    if (LastError() != 0) return FALSE;
    OpenDialog dialog;
    dialog.request = request;
    dialog.filters = ParseFilters(request->lpstrFilter);
    std::size_t index = request->nFilterIndex;
    // The request counts its filters from 1 and the dialog from 0, so 2 becomes 1. An index of 0
    // or past the end selects the first filter.
    dialog.filter = index >= 1 && index <= dialog.filters.size() ? int(index - 1) : 0;
    dialog.home = HomeDirectory();
    std::vector<DialogItemTemplate> items = OpenDialogItems(request->Flags);
    DialogTemplate box = OpenDialogTemplate(request->lpstrTitle ? request->lpstrTitle : "Open", items);
    INT16 result = platform::dlg::RunModalDialog(HINSTANCE(), box, request->hwndOwner, OpenDialogProc,
                                                 reinterpret_cast<LPARAM>(&dialog), MSGF_DIALOGBOX);
    // A result of 0 means either a cancel or a buffer too small for the path; `dialog.error` tells
    // them apart.
    LastError() = result < 0 ? CDERR_DIALOGFAILURE : dialog.error;
    return result > 0 ? TRUE : FALSE;
}

DWORD CommDlgExtendedError() { return LastError(); }
