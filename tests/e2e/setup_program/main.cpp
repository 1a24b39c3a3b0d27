// A program of the platform that shows only windows of its own, as the
// saver's setup mode does: a dialog whose "Message" button opens a message
// box over it. It logs, one line each, to the file named by "log=PATH":
//   dialog L T R B        the dialog's place on the screen, once shown
//   button L T R B        the "Message" button's place on the screen
//   messagebox RESULT     a message box was closed with RESULT
//   activateapp 0|1       the task was deactivated or activated
//   end RESULT            the dialog was closed with RESULT
#include <cstdio>
#include <string>

#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/window.h"
#include "platform/winmain.h"

namespace {

constexpr INT16 kMessageButton = 10;
constexpr UINT kDialogId = 1;

constexpr DialogItemTemplate kItems[] = {
    {"STATIC", "Setup of the test", -1, 8, 8, 120, 10, WS_VISIBLE | SS_LEFT},
    {"BUTTON", "&Message", kMessageButton, 8, 30, 50, 14, WS_VISIBLE | WS_TABSTOP},
    {"BUTTON", "OK", IDOK, 70, 30, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 120, 30, 40, 14, WS_VISIBLE | WS_TABSTOP},
};
constexpr DialogTemplate kDialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                                 40,
                                 30,
                                 170,
                                 52,
                                 "Setup",
                                 "MS Sans Serif",
                                 8,
                                 kItems,
                                 std::size(kItems)};

FILE* g_log = nullptr;
bool g_placesLogged = false;

void Log(const std::string& line) {
    if (!g_log) return;
    std::fprintf(g_log, "%s\n", line.c_str());
    std::fflush(g_log);
}

void LogRect(const char* what, HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    Log(std::string(what) + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
        " " + std::to_string(r.bottom));
}

BOOL DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_SHOWWINDOW:
            return FALSE;
        case WM_ACTIVATEAPP:
            Log(std::string("activateapp ") + (wParam ? "1" : "0"));
            return FALSE;
        case WM_COMMAND:
            if (wParam == WPARAM(kMessageButton)) {
                INT16 result = MessageBox(dialog, "Hello from the program", "Note", MB_OK | MB_ICONEXCLAMATION);
                Log("messagebox " + std::to_string(result));
                return TRUE;
            }
            if (wParam == IDOK || wParam == IDCANCEL) {
                EndDialog(dialog, INT16(wParam));
                return TRUE;
            }
            return FALSE;
        case WM_PAINT:
            // The first paint: the dialog and its button are where they show.
            if (!g_placesLogged) {
                g_placesLogged = true;
                LogRect("dialog", dialog);
                LogRect("button", GetDlgItem(dialog, kMessageButton));
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

const ProgramIdentity kProgramIdentity = {"setup_program", "setup_program"};

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, INT16) {
    std::string line = commandLine ? commandLine : "";
    std::size_t at = line.find("log=");
    if (at != std::string::npos) g_log = std::fopen(line.substr(at + 4, line.find(' ', at) - at - 4).c_str(), "w");
    platform::RegisterResource(instance, platform::ResourceType::Dialog, kDialogId, &kDialog);
    INT16 result = DialogBox(instance, MAKEINTRESOURCE(kDialogId), HWND(), DialogProc);
    Log("end " + std::to_string(result));
    if (g_log) std::fclose(g_log);
    return 0;
}
