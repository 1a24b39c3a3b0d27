// GetNextDlgTabItem and GetNextDlgGroupItem: the order of a dialog's controls
// is the order of its template.
#include <vector>

#include "dialog/dialog_focus.h"
#include "platform/dialog.h"

namespace {

std::vector<HWND> ControlsOf(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

bool Has(HWND control, DWORD style) { return (DWORD(GetWindowLong(control, GWL_STYLE)) & style) != 0; }

std::ptrdiff_t IndexOf(const std::vector<HWND>& controls, HWND control) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == control) return std::ptrdiff_t(i);
    }
    return -1;
}

// Steps from `from` through controls[begin, end) going round, and returns the
// first that `accept` takes (`from` itself last); 0 when none does.
template <class Accept>
HWND StepRound(const std::vector<HWND>& controls, std::ptrdiff_t begin, std::ptrdiff_t end, std::ptrdiff_t from,
               bool previous, Accept accept) {
    const std::ptrdiff_t count = end - begin;
    if (count <= 0) return HWND();
    if (from < begin || from >= end) from = previous ? begin : end - 1;
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        std::ptrdiff_t offset = ((from - begin) + (previous ? -step : step)) % count;
        if (offset < 0) offset += count;
        HWND candidate = controls[std::size_t(begin + offset)];
        if (accept(candidate)) return candidate;
    }
    return HWND();
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = ControlsOf(dialog);
    HWND next = StepRound(controls, 0, std::ptrdiff_t(controls.size()), IndexOf(controls, control), previous != FALSE,
                          [](HWND c) { return platform::dlg::IsUsable(c) && Has(c, WS_TABSTOP); });
    return next ? next : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = ControlsOf(dialog);
    std::ptrdiff_t at = IndexOf(controls, control);
    if (at < 0) return control;
    // The group runs from the control with WS_GROUP at or before `control`
    // to the next control with WS_GROUP.
    std::ptrdiff_t begin = at;
    while (begin > 0 && !Has(controls[std::size_t(begin)], WS_GROUP)) --begin;
    std::ptrdiff_t end = at + 1;
    while (end < std::ptrdiff_t(controls.size()) && !Has(controls[std::size_t(end)], WS_GROUP)) ++end;
    HWND next = StepRound(controls, begin, end, at, previous != FALSE, platform::dlg::IsUsable);
    return next ? next : control;
}
