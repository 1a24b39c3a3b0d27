// A small program of the platform for the end-to-end tests of dialogs: it
// runs a dialog with a control of every kind in several states over a
// window of its own; "&Apply" asks a question in a message box, OK and
// Cancel end the dialog. Each command and answer is a line of its log;
// the exit code is the dialog's result.
//
// Command line: [log=FILE]
#include <cstdio>
#include <string>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/resource.h"
#include "platform/system.h"
#include "platform/winmain.h"

namespace {

// Stays null without a log= argument or when the file cannot be opened; Log then does nothing and
// the dialog runs as usual.
std::FILE* g_log = nullptr;

// The format must hold exactly one conversion for an int. Flushing after each line lets a test
// read the log while the dialog is still open, and keeps the lines if the program is killed.
void Log(const char* format, int value) {
    if (!g_log) return;
    std::fprintf(g_log, format, value);
    std::fputc('\n', g_log);
    std::fflush(g_log);
}

// The dialog and the icon can share the number 1 because resources are registered by type as well
// as by id. The SS_ICON item finds its icon through the text "#1".
constexpr UINT kDialog = 1;
constexpr UINT kIcon = 1;

// The program's icon: a landscape in a frame.
constexpr const char* kIconRows[32] = {
    "                                ", "                                ", "                                ",
    "  kkkkkkkkkkkkkkkkkkkkkkkkkkkk  ", "  kbbbbbbbbbbbbbbbbbbbbbbbbbbk  ", "  kbbbbbbbbbbbbbbbbbbbbbbbbbbk  ",
    "  kbbbbbbbbbbbbbbbbbbyyybbbbbk  ", "  kbbbbbbbbbbbbbbbbbyyyyybbbbk  ", "  kbbbbbbbbbbbbbbbbyyyyyyybbbk  ",
    "  kbbbbbbbbbbbbbbbbyyyyyyybbbk  ", "  kbbbbbbbbbbbbbbbbyyyyyyybbbk  ", "  kbbbbbbbbbbbbbbbbbyyyyybbbbk  ",
    "  kbbbbbbbbbbbbbbbbbbyyybbbbbk  ", "  kbbbbbbbbbbbbbbbbbbbbbbbbbbk  ", "  kggggggggdgggggggggggggggggk  ",
    "  kgggggggdddggggggggggggggggk  ", "  kggggggdddddgggggggggggggggk  ", "  kgggggdddddddggggggggggggggk  ",
    "  kggggdddddddddgggggggggggggk  ", "  kgggdddddddddddggggggggggggk  ", "  kggdddddddddddddgggggggggggk  ",
    "  kgdddddddddddddddggggggggggk  ", "  kdddddddddddddddddgggggggggk  ", "  kdddddddddddddddddddgggggggk  ",
    "  kddddddddddddddddddddggggggk  ", "  kdddddddddddddddddddddgggggk  ", "  kddddddddddddddddddddddggggk  ",
    "  kdddddddddddddddddddddddgggk  ", "  kkkkkkkkkkkkkkkkkkkkkkkkkkkk  ", "                                ",
    "                                ", "                                "};
// The colours stand in the order of the letters "kbygd" in kIconArt: k is black, b blue, y yellow,
// g green and d dark green. A letter added to one needs its colour at the same place in the other.
constexpr COLORREF kIconColours[] = {RGB(0, 0, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 128, 0), RGB(0, 64, 0)};
constexpr IconResource kIconArt{32, 32, "kbygd", kIconColours, kIconRows};
constexpr INT16 kApply = 100;
constexpr INT16 kName = 101;

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
// The order matters as well as the positions: it is the Tab order, and the mnemonic of "&Name:"
// moves the focus to the edit after it. WS_GROUP on "&Radio on" starts the radio group and the
// next WS_GROUP, on the left-aligned text, ends it, so 108 and 109 exclude each other. Items that
// no code looks up have the id -1.
constexpr DialogItemTemplate kItems[] = {
    {"STATIC", "&Name:", -1, 8, 8, 40, 10, kShown | SS_LEFT},
    {"EDIT", "Photograph", kName, 50, 7, 90, 12, kTab | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP},
    {"EDIT", "secret", 102, 50, 23, 90, 12, kTab | WS_BORDER | ES_PASSWORD},
    {"EDIT", "read only", 103, 50, 39, 90, 12, kTab | WS_BORDER | ES_READONLY},
    {"EDIT", "disabled", 104, 50, 55, 90, 12, kTab | WS_BORDER | WS_DISABLED},
    {"BUTTON", "Choices", -1, 150, 4, 100, 70, kShown | BS_GROUPBOX},
    {"BUTTON", "&Checked box", 105, 156, 16, 90, 10, kTab | BS_AUTOCHECKBOX},
    {"BUTTON", "&Unchecked box", 106, 156, 28, 90, 10, kTab | BS_AUTOCHECKBOX},
    {"BUTTON", "Disabled box", 107, 156, 40, 90, 10, kTab | BS_AUTOCHECKBOX | WS_DISABLED},
    {"BUTTON", "&Radio on", 108, 156, 52, 90, 10, kTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {"BUTTON", "Radio &off", 109, 156, 62, 90, 10, kShown | BS_AUTORADIOBUTTON},
    {"STATIC", "Left text that wraps onto a second line", -1, 8, 76, 70, 20, kShown | SS_LEFT | WS_GROUP},
    {"STATIC", "Centred", -1, 84, 76, 50, 10, kShown | SS_CENTER},
    {"STATIC", "Right", -1, 84, 86, 50, 10, kShown | SS_RIGHT},
    {"STATIC", "#1", -1, 150, 80, 0, 0, kShown | SS_ICON},
    {"STATIC", "", -1, 176, 80, 20, 16, kShown | SS_BLACKFRAME},
    {"STATIC", "", -1, 200, 80, 20, 16, kShown | SS_GRAYRECT},
    {"STATIC", "", -1, 224, 80, 20, 16, kShown | SS_BLACKRECT},
    {"BUTTON", "&Apply", kApply, 8, 104, 50, 14, kTab | WS_GROUP},
    {"BUTTON", "Disabled", -1, 64, 104, 50, 14, kTab | WS_DISABLED},
    {"BUTTON", "OK", IDOK, 140, 104, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 196, 104, 50, 14, kTab},
};
// Sizes are in dialog units, which scale with the font named here. The items reach 250 across (150
// + 100) and 118 down (104 + 14), inside the 256 by 124 of the dialog.
constexpr DialogTemplate kTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                                   20,
                                   20,
                                   256,
                                   124,
                                   "Dialog program",
                                   "MS Sans Serif",
                                   8,
                                   kItems,
                                   std::size(kItems)};

BOOL DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            CheckDlgButton(dialog, 105, 1);
            CheckDlgButton(dialog, 108, 1);
            // TRUE leaves the initial focus to the dialog manager, which gives it to the first
            // enabled tab stop, the name edit.
            return TRUE;
        case WM_COMMAND:
            // The notification code is in the high word of lParam. The test keeps the edits'
            // change and focus messages out of the log, while Return and Escape pass, since they
            // send their command with a zero lParam and BN_CLICKED is 0.
            if (HIWORD(DWORD(lParam)) != BN_CLICKED) return FALSE;
            Log("command %d", wParam);
            if (wParam == kApply) {
                // MessageBox returns only once it is answered, so the "box" line appears after the
                // answer: 6 for Yes, 7 for No.
                Log("box %d", MessageBox(dialog, "Apply the changes?", "Dialog program", MB_YESNO | MB_ICONQUESTION));
            } else if (wParam == IDOK || wParam == IDCANCEL) {
                // Box 106 starts clear, so this logs 1 only if it was ticked while the dialog was
                // open.
                Log("checked %d", IsDlgButtonChecked(dialog, 106));
                EndDialog(dialog, INT16(wParam));
            }
            return TRUE;
        default:
            return FALSE;
    }
}

LRESULT BackgroundProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

const ProgramIdentity kProgramIdentity = {"dialog_program", "dialog_program"};

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, INT16) {
    std::string line = commandLine ? commandLine : "";
    // The file name runs to the next blank: in "log=a.txt b" the blank is at 9, and 9 - 4 takes
    // the five characters "a.txt". Without a blank, find returns npos and substr stops at the end
    // of the line. A name with a blank in it is therefore cut short.
    if (std::size_t at = line.find("log="); at != std::string::npos)
        g_log = std::fopen(line.substr(at + 4, line.find(' ', at) - (at + 4)).c_str(), "w");
    // Both have to be registered before DialogBox looks them up by number.
    platform::RegisterResource(instance, platform::ResourceType::Dialog, kDialog, &kTemplate);
    platform::RegisterResource(instance, platform::ResourceType::Icon, kIcon, &kIconArt);
    WNDCLASS wc;
    wc.lpfnWndProc = BackgroundProc;
    wc.hInstance = instance;
    wc.hbrBackground = HBRUSH(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = "DialogProgram";
    RegisterClass(&wc);
    // Covers the whole screen in one grey, so that the dialog, which it owns, always has the same
    // surroundings.
    HWND background = CreateWindowEx(0, "DialogProgram", "", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                     GetSystemMetrics(SM_CYSCREEN), HWND(), HMENU(), instance, nullptr);
    INT16 result = DialogBox(instance, MAKEINTRESOURCE(kDialog), background, DialogProc);
    Log("result %d", result);
    if (g_log) std::fclose(g_log);
    return result;
}
