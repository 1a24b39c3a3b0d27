/*
 * Builds a dialog in a fixed order: font, window, record, controls, WM_INITDIALOG. The font comes
 * first because the base units measured from it scale the window and each control. Once the record
 * exists, messages reach the dialog procedure, which may destroy the dialog, so the window or its
 * record is looked up again after such calls. Ownership of a created font passes to the record;
 * before that, a failure has to delete it here.
 */
#include "dialog/dialog_create.h"

#include "dialog/controls.h"
#include "dialog/dialog_focus.h"
#include "dialog/dialog_units.h"
#include "platform/gdi.h"
#include "platform/system.h"

namespace platform::dlg {
namespace {

struct DialogFont {
    HFONT font;
    bool owned = false;
    BaseUnits units;
};

DialogFont FontOf(const DialogTemplate& t) {
    DialogFont f;
    if (t.fontName && *t.fontName) {
        f.font = CreateDialogFont(t.fontName, t.pointSize);
        // Set only if the font was really made; the units below are measured with whatever handle
        // resulted, null included.
        f.owned = bool(f.font);
    }
    f.units = BaseUnitsOf(f.font);
    return f;
}

DWORD ExStyleOf(DWORD style) {
    DWORD exStyle = 0;
    if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    if (style & DS_SYSMODAL) exStyle |= WS_EX_TOPMOST;
    return exStyle;
}

// Moves the rectangle onto the screen where it would stick out.
void KeepOnScreen(RECT& r) {
    INT16 dx = 0;
    INT16 dy = 0;
    // Right and bottom are corrected first, then left and top, so the top left corner wins when
    // both cannot fit. On a screen 640 wide, 600 to 800 moves by -160 to 440 to 640, while 0 to
    // 700 stays at 0.
    if (r.right > GetSystemMetrics(SM_CXSCREEN)) dx = INT16(GetSystemMetrics(SM_CXSCREEN) - r.right);
    if (r.left + dx < 0) dx = INT16(-r.left);
    if (r.bottom > GetSystemMetrics(SM_CYSCREEN)) dy = INT16(GetSystemMetrics(SM_CYSCREEN) - r.bottom);
    if (r.top + dy < 0) dy = INT16(-r.top);
    r = {INT16(r.left + dx), INT16(r.top + dy), INT16(r.right + dx), INT16(r.bottom + dy)};
}

// The window rectangle on the screen: the template's place is relative to
// the owner's client area unless DS_ABSALIGN.
RECT WindowRectOf(const DialogTemplate& t, const BaseUnits& units, HWND owner, DWORD style, DWORD exStyle) {
    RECT r = ToPixels(units, t.x, t.y, t.cx, t.cy);
    // The template gives the size of the client area; this adds the frame and caption around it.
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    if (owner && !(t.style & DS_ABSALIGN)) {
        POINT origin;
        ClientToScreen(owner, &origin);
        r = {INT16(r.left + origin.x), INT16(r.top + origin.y), INT16(r.right + origin.x), INT16(r.bottom + origin.y)};
    }
    KeepOnScreen(r);
    return r;
}

bool IsDefaultPushButton(const DialogItemTemplate& item) {
    // Class names compare without regard to case, and the low four bits of a button's style hold
    // its kind.
    return lstrcmpi(item.className, kButtonClass) == 0 && (item.style & 0x0F) == BS_DEFPUSHBUTTON;
}

bool CreateControls(HWND dialog, HINSTANCE instance, const DialogTemplate& t, const DialogFont& font) {
    for (std::size_t i = 0; i < t.itemCount; ++i) {
        const DialogItemTemplate& item = t.items[i];
        RECT r = ToPixels(font.units, item.x, item.y, item.cx, item.cy);
        HWND control = CreateWindowEx(0, item.className, item.text ? item.text : "", item.style | WS_CHILD, r.left,
                                      r.top, INT16(r.right - r.left), INT16(r.bottom - r.top), dialog,
                                      HMENU(WORD(item.id)), instance, nullptr);
        if (!control) return false;
        if (font.font) SendMessage(control, WM_SETFONT, font.font.value, FALSE);
        // Looked up afresh for each control, since the messages just sent may have ended the
        // dialog and dropped its record.
        DialogRecord* record = FindDialogRecord(dialog);
        if (!record) return false;
        // The first default push button in the template wins; later ones do not replace it.
        if (IsDefaultPushButton(item) && !record->defaultId) record->defaultId = WORD(item.id);
    }
    return true;
}

}  // namespace

HWND CreateDialogWindow(HINSTANCE instance, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param) {
    DialogFont font = FontOf(t);
    // Kept hidden so that the dialog does not appear before its controls exist.
    DWORD style = t.style & ~WS_VISIBLE;
    DWORD exStyle = ExStyleOf(t.style);
    RECT r = WindowRectOf(t, font.units, owner, style, exStyle);
    HWND dialog = CreateWindowEx(exStyle, kDialogClass, t.caption ? t.caption : "", style, r.left, r.top,
                                 INT16(r.right - r.left), INT16(r.bottom - r.top), owner, HMENU(), instance, nullptr);
    if (!dialog) {
        if (font.owned) DeleteObject(font.font);
        return HWND();
    }
    // Messages sent during CreateWindowEx found no record and got the default handling only; from
    // here on `proc` sees them first.
    DialogRecord& record = MakeDialogRecord(dialog);
    record.proc = proc;
    record.font = font.font;
    record.ownsFont = font.owned;
    record.units = font.units;
    if (font.font) SendMessage(dialog, WM_SETFONT, font.font.value, FALSE);
    if (!IsWindow(dialog) || !CreateControls(dialog, instance, t, font)) {
        DestroyWindow(dialog);
        return HWND();
    }
    HWND first = GetNextDlgTabItem(dialog, HWND(), FALSE);
    // A nonzero answer asks for the focus to go to the first tab stop; zero leaves it where the
    // procedure put it. The procedure may also have destroyed that control, hence the second
    // check.
    if (SendMessage(dialog, WM_INITDIALOG, first.value, param) && first && IsWindow(first)) MoveFocusTo(first);
    return IsWindow(dialog) ? dialog : HWND();
}

}  // namespace platform::dlg
