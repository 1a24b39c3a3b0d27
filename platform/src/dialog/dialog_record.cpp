/*
 * Keeps the dialog manager's records in one table looked up by window, built on first use;
 * dropping a record also frees the font it owns.
 */
#include "dialog/dialog_record.h"

#include "dialog/per_window.h"
#include "platform/gdi.h"

namespace platform::dlg {
namespace {

PerWindow<DialogRecord>& Records() {
    static PerWindow<DialogRecord> records;
    return records;
}

}  // namespace

DialogRecord* FindDialogRecord(HWND dialog) { return Records().Find(dialog); }

DialogRecord& MakeDialogRecord(HWND dialog) { return Records().Make(dialog); }

void DropDialogRecord(HWND dialog) {
    DialogRecord* record = Records().Find(dialog);
    if (!record) return;
    // Copied out first, as the record is not to be read after Drop.
    HFONT font = record->ownsFont ? record->font : HFONT();
    Records().Drop(dialog);
    if (font) DeleteObject(font);
}

}  // namespace platform::dlg
