// Dialog 102, the additional parameters. The order of the items is the tab
// order. The pause, step and minutes edits do not scroll: they take only as
// many digits as they show.
#include <iterator>

#include "platform/dialog.h"
#include "res/resource_ids.h"
#include "res/resources.h"

namespace {

// Base style of the whole table. The labels and group boxes use it without WS_TABSTOP, so the Tab
// key passes over them.
constexpr DWORD kItem = WS_VISIBLE;
constexpr DWORD kTab = kItem | WS_TABSTOP;
// An automatic check box flips its own mark when clicked, so a dialog procedure needs no code for
// the toggling.
constexpr DWORD kCheckBox = kTab | BS_AUTOCHECKBOX;
// ES_AUTOHSCROLL is left out on purpose here: such an edit refuses typing beyond its right edge,
// so changing a width of 25 or 19 below also changes how many digits fit.
constexpr DWORD kEdit = kTab | WS_BORDER | ES_LEFT;
// For the maximum X and Y edits, which scroll sideways and so are not limited by their width of
// 28.
constexpr DWORD kScrollingEdit = kEdit | ES_AUTOHSCROLL;

// Each row gives class, text, control number, x, y, width, height and style. Positions are dialog
// units, which scale with the dialog's font, not pixels. Group boxes only draw a frame, so a
// control moved out of one needs the frame adjusted by hand: "Image Size" runs from y 100 to 100 +
// 53 = 153, just inside the dialog's height of 155.
constexpr DialogItemTemplate kItems[] = {
    {"BUTTON", "&OK", IDOK, 97, 107, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", "&Cancel", IDCANCEL, 97, 136, 50, 14, kTab | BS_PUSHBUTTON},
    {"EDIT", "", IDC_PAUSE_TIME, 63, 20, 25, 12, kEdit},
    {"EDIT", "", IDC_STEP, 50, 38, 19, 12, kEdit},
    {"BUTTON", "&After Elapse Time", IDC_AFTER_ELAPSED_TIME, 6, 69, 91, 10, kCheckBox},
    {"EDIT", "", IDC_CHANGE_TIME, 104, 68, 19, 12, kEdit},
    {"BUTTON", "After &Each Instance of Screen Saver", IDC_EACH_INSTANCE, 6, 82, 129, 10, kCheckBox},
    {"BUTTON", "Change Image Automatically", IDC_CHANGE_IMAGE_GROUP, 2, 58, 152, 37, kItem | BS_GROUPBOX},
    {"STATIC", "Minutes", IDC_MINUTES_LABEL, 125, 71, 27, 11, kItem | SS_LEFT},
    {"STATIC", "Pause Between Image Moves", IDC_UNNAMED, 9, 15, 52, 18, kItem | SS_LEFT},
    {"STATIC", "Ms", IDC_MS_LABEL, 93, 22, 15, 12, kItem | SS_LEFT},
    {"STATIC", "Image step", IDC_STEP_LABEL, 9, 41, 38, 10, kItem | SS_LEFT},
    {"STATIC", "Pixels", IDC_PIXELS_LABEL, 74, 41, 31, 10, kItem | SS_LEFT},
    {"EDIT", "", IDC_MAXIMUM_X, 51, 110, 28, 13, kScrollingEdit},
    {"EDIT", "", IDC_MAXIMUM_Y, 51, 123, 28, 13, kScrollingEdit},
    {"STATIC", "Maximum X", IDC_UNNAMED, 8, 111, 38, 8, kItem | SS_RIGHT},
    {"STATIC", "Maximum Y", IDC_UNNAMED, 8, 125, 38, 8, kItem | SS_RIGHT},
    {"BUTTON", "&Stretch to max", IDC_STRETCH_TO_MAX, 11, 140, 66, 10, kCheckBox},
    {"BUTTON", "Image Size", IDC_UNNAMED, 5, 100, 81, 53, kItem | BS_GROUPBOX},
    {"BUTTON", "Movement", IDC_UNNAMED, 2, 3, 106, 53, kItem | BS_GROUPBOX},
};

}  // namespace

// A const object at namespace scope is private to its source file by default; the extern
// declaration in res/resources.h gives this one external linkage, so that include must stay.
const DialogTemplate ParametersDialogTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                              31,
                                              39,
                                              158,
                                              155,
                                              "parameters",
                                              "MS Sans Serif",
                                              8,
                                              kItems,
                                              std::size(kItems)};
