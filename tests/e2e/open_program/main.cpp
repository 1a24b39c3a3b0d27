// A small program of the platform for the open-file dialog's tests: it asks
// GetOpenFileName once, with the request block of the saver's image picker
// unless told otherwise, and logs what came back.
// Command line (words "name=value"): log=FILE dir=DIR (lpstrInitialDir)
//   file=NAME (proposed) flags=N (default 2060) max=N (lpstrFile, 128)
//   titlemax=N (lpstrFileTitle, 20; 0: none) index=N (nFilterIndex, 1)
//   filter=all (also "All Files (*.*)") ext=EXT (lpstrDefExt)
//   owner=1 (a window of its own owns the dialog and logs "help" for each
//   message of the Help button)
// Log line: "result R error E file F title T offset O extension X index I
// cwd C past P flags L", P telling whether lpstrFile was written past nMaxFile.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/commdlg.h"
#include "platform/window.h"
#include "platform/winmain.h"

const ProgramIdentity kProgramIdentity = {"open_program", "open_program"};

namespace {

struct Arguments {
    std::string log, dir, file, ext;
    DWORD flags = 2060;
    DWORD max = 128, titleMax = 20, index = 1;
    bool allFiles = false;
    bool owner = false;
};

std::FILE* g_log = nullptr;

LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == RegisterWindowMessage(HELPMSGSTRING) && g_log) std::fprintf(g_log, "help\n");
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND MakeOwner(HINSTANCE instance) {
    WNDCLASS wc;
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = instance;
    wc.lpszClassName = "OpenProgramOwner";
    RegisterClass(&wc);
    return CreateWindow("OpenProgramOwner", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, HWND(), HMENU(), instance,
                        nullptr);
}

Arguments Read(const char* commandLine) {
    Arguments a;
    std::istringstream words(commandLine);
    for (std::string word; words >> word;) {
        std::size_t eq = word.find('=');
        std::string name = word.substr(0, eq), value = eq == std::string::npos ? "" : word.substr(eq + 1);
        if (name == "log") a.log = value;
        if (name == "dir") a.dir = value;
        if (name == "file") a.file = value;
        if (name == "ext") a.ext = value;
        if (name == "flags") a.flags = DWORD(std::strtoul(value.c_str(), nullptr, 10));
        if (name == "max") a.max = DWORD(std::strtoul(value.c_str(), nullptr, 10));
        if (name == "titlemax") a.titleMax = DWORD(std::strtoul(value.c_str(), nullptr, 10));
        if (name == "index") a.index = DWORD(std::strtoul(value.c_str(), nullptr, 10));
        if (name == "filter") a.allFiles = value == "all";
        if (name == "owner") a.owner = value == "1";
    }
    return a;
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, INT16) {
    Arguments a = Read(commandLine);
    g_log = std::fopen(a.log.c_str(), "a");
    if (!g_log) return 1;
    static const char kJpeg[] = "JPEG Images (*.JPG)\0*.JPG\0";
    static const char kJpegAndAll[] = "JPEG Images (*.JPG)\0*.JPG\0All Files (*.*)\0*.*\0";
    std::vector<char> file(a.max + 4, '\x5A');  // past nMaxFile stays as it was
    std::vector<char> title(a.titleMax + 4, '\x5A');
    std::strncpy(file.data(), a.file.c_str(), a.max);
    OPENFILENAME request;
    request.lStructSize = kClassicOpenFileNameSize;
    request.hwndOwner = a.owner ? MakeOwner(instance) : HWND();
    request.lpstrFilter = a.allFiles ? kJpegAndAll : kJpeg;
    request.nFilterIndex = a.index;
    request.lpstrFile = file.data();
    request.nMaxFile = a.max;
    request.lpstrFileTitle = a.titleMax ? title.data() : nullptr;
    request.nMaxFileTitle = a.titleMax;
    request.lpstrInitialDir = a.dir.empty() ? nullptr : a.dir.c_str();
    request.lpstrTitle = "select jpeg image for saver      ";
    request.Flags = a.flags;
    request.lpstrDefExt = a.ext.empty() ? nullptr : a.ext.c_str();
    BOOL result = GetOpenFileName(&request);
    char cwd[4096];
    std::string fileText = result ? std::string(file.data()) : std::to_string(BYTE(file[0]) | BYTE(file[1]) << 8);
    std::fprintf(g_log,
                 "result %d error %lu file %s title %s offset %u extension %u index %lu cwd %s past %s flags %lu\n",
                 result, static_cast<unsigned long>(CommDlgExtendedError()), fileText.c_str(),
                 result && a.titleMax ? title.data() : "-", request.nFileOffset, request.nFileExtension,
                 static_cast<unsigned long>(request.nFilterIndex), getcwd(cwd, sizeof cwd) ? cwd : "?",
                 file[a.max] == '\x5A' ? "untouched" : "written", static_cast<unsigned long>(request.Flags));
    std::fclose(g_log);
    return 0;
}
