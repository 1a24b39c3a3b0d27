// A small program of the platform for the help tests: a dialog whose help
// keys become help requests, as the saver's F1 hook makes them, and a log of
// what WinHelp answered. A message-filter hook turns F1 to F4 in the dialog
// into a registered message to it:
//   F1: HELP_CONTEXT with context=N (default 100)   F2: with context2=N (200)
//   F3: HELP_CONTENTS   F4: HELP_QUIT   Esc: ends the program (exit code 0)
// Command line: [log=FILE] [book=NAME]   (book: the help file name; "" by default)
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/dialog.h"
#include "platform/help.h"
#include "platform/resource.h"
#include "platform/window.h"
#include "platform/winmain.h"

const ProgramIdentity kProgramIdentity = {"help_program", "help_program"};

namespace {

constexpr UINT kDialogId = 100;
constexpr WORD kF2 = 0x71, kF3 = 0x72, kF4 = 0x73;

std::FILE* g_log = nullptr;
std::string g_book;
DWORD g_context = 100;
DWORD g_context2 = 200;
UINT g_helpMessage = 0;
HOOKPROC g_previousHook = nullptr;

void Ask(UINT command, DWORD data, const char* what) {
    BOOL result = WinHelp(HWND(), g_book.c_str(), command, data);
    if (!g_log) return;
    std::fprintf(g_log, "%s %lu -> %d\n", what, static_cast<unsigned long>(data), result);
    std::fflush(g_log);
}

// In a dialog's loop, F1 to F4 go to the dialog as the help message, the key in wParam.
LRESULT HelpKeyHook(INT16 code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    bool helpKey =
        code == MSGF_DIALOGBOX && msg && msg->message == WM_KEYDOWN && msg->wParam >= VK_F1 && msg->wParam <= kF4;
    if (!helpKey) return DefHookProc(code, wParam, lParam, &g_previousHook);
    HWND dialog = msg->hwnd;
    while (GetWindowLong(dialog, GWL_STYLE) & LONG(WS_CHILD)) dialog = GetParent(dialog);
    PostMessage(dialog, g_helpMessage, msg->wParam, 0);
    return 1;
}

void Help(WPARAM key) {
    if (key == VK_F1) Ask(HELP_CONTEXT, g_context, "context");
    if (key == kF2) Ask(HELP_CONTEXT, g_context2, "context");
    if (key == kF3) Ask(HELP_CONTENTS, 0, "contents");
    if (key == kF4) Ask(HELP_QUIT, 0, "quit");
}

BOOL DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == g_helpMessage) {
        Help(wParam);
        return TRUE;
    }
    if (msg == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(dialog, INT16(wParam));
        return TRUE;
    }
    return FALSE;
}

constexpr DialogItemTemplate kItems[] = {
    {"STATIC", "&Name:", -1, 6, 8, 30, 9, WS_VISIBLE | SS_LEFT},
    {"EDIT", "", 101, 38, 6, 90, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"BUTTON", "OK", IDOK, 134, 6, 40, 14, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 134, 24, 40, 14, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON},
};
constexpr DialogTemplate kDialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE | DS_ABSALIGN,
                                 4,
                                 4,
                                 180,
                                 44,
                                 "help program",
                                 "MS Sans Serif",
                                 8,
                                 kItems,
                                 std::size(kItems)};

void ReadArguments(const char* commandLine) {
    std::istringstream words(commandLine);
    std::string word;
    while (words >> word) {
        if (word.rfind("log=", 0) == 0) g_log = std::fopen(word.c_str() + 4, "a");
        if (word.rfind("book=", 0) == 0) g_book = word.substr(5);
        if (word.rfind("context=", 0) == 0) g_context = std::strtoul(word.c_str() + 8, nullptr, 10);
        if (word.rfind("context2=", 0) == 0) g_context2 = std::strtoul(word.c_str() + 9, nullptr, 10);
    }
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, INT16) {
    ReadArguments(commandLine);
    platform::RegisterResource(instance, platform::ResourceType::Dialog, kDialogId, &kDialog);
    g_helpMessage = RegisterWindowMessage("help_program help");
    g_previousHook = SetWindowsHook(WH_MSGFILTER, HelpKeyHook);
    DialogBox(instance, MAKEINTRESOURCE(kDialogId), HWND(), DialogProc);
    UnhookWindowsHook(WH_MSGFILTER, HelpKeyHook);
    if (g_log) std::fclose(g_log);
    return 0;
}
