// The platform's own window classes, registered when the library loads and
// found by every program.
#include "dialog/controls.h"
#include "platform/dialog.h"
#include "window/window_class.h"

namespace platform::dlg {
namespace {

void Register(const char* name, WNDPROC proc, UINT style, INT16 extraBytes) {
    WNDCLASS wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extraBytes;
    wc.lpszClassName = name;
    wm::RegisterSystemClass(wc);
}

const bool kRegistered = [] {
    Register(kDialogClass, DefDlgProc, CS_SAVEBITS, DLGWINDOWEXTRA);
    Register(kButtonClass, ButtonProc, CS_DBLCLKS, 0);
    Register(kStaticClass, StaticProc, 0, 0);
    Register(kEditClass, EditProc, CS_DBLCLKS, 0);
    Register(kScrollBarClass, ScrollBarProc, CS_DBLCLKS, 0);
    Register(kListBoxClass, ListBoxProc, CS_DBLCLKS, 0);
    Register(kComboBoxClass, ComboBoxProc, CS_DBLCLKS, 0);
    return true;
}();

}  // namespace
}  // namespace platform::dlg
