// A small program of the platform for the help tests: one window whose keys
// ask for help and whose log tells what WinHelp answered.
//   F1: HELP_CONTEXT with context=N (default 100)   F2: with context2=N (default 200)
//   C: HELP_CONTENTS   Q: HELP_QUIT   Escape: ends the program (exit code 0)
// Command line: [log=FILE] [book=NAME]   (book: the help file name; "" by default)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "platform/help.h"
#include "platform/window.h"
#include "platform/winmain.h"

const ProgramIdentity kProgramIdentity = {"help_program", "help_program"};

namespace {

std::FILE* g_log = nullptr;
std::string g_book;
DWORD g_context = 100;
DWORD g_context2 = 200;

void Ask(UINT command, DWORD data, const char* what) {
    BOOL result = WinHelp(HWND(), g_book.c_str(), command, data);
    if (!g_log) return;
    std::fprintf(g_log, "%s %lu -> %d\n", what, static_cast<unsigned long>(data), result);
    std::fflush(g_log);
}

LRESULT ProgramProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KEYDOWN) {
        switch (wParam) {
            case VK_F1:
                Ask(HELP_CONTEXT, g_context, "context");
                return 0;
            case 0x71:  // F2
                Ask(HELP_CONTEXT, g_context2, "context");
                return 0;
            case 'C':
                Ask(HELP_CONTENTS, 0, "contents");
                return 0;
            case 'Q':
                Ask(HELP_QUIT, 0, "quit");
                return 0;
            case VK_ESCAPE:
                DestroyWindow(hwnd);
                return 0;
            default:
                break;
        }
    }
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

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
    WNDCLASS wc;
    wc.lpfnWndProc = ProgramProc;
    wc.hInstance = instance;
    wc.lpszClassName = "HelpProgram";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("HelpProgram", "help program", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, HWND(), HMENU(),
                             instance, nullptr);
    SetFocus(hwnd);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (g_log) std::fclose(g_log);
    return 0;
}
