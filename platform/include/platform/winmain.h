// The program's entry, called by the platform's main() with the argument text
// (the command line after the host options, joined by single blanks), and the
// record that tells the platform who the program is.
#pragma once

#include "platform/types.h"

// The platform names the program by this: its lines on stderr ("qjpeg: ..."),
// its module (the name in upper case), its lock files, the environment
// variables it reads (QJPEG_WINDIR, ...) and its per-user settings folder.
struct ProgramIdentity {
    const char* name;            // a short file-name-like word: "qjpeg"
    const char* settingsFolder;  // under $XDG_CONFIG_HOME (~/.config)
    // The program's own arguments, as --help lists them before the host
    // options; may be null.
    const char* usage;
};

// Defined by the program beside its WinMain.
extern const ProgramIdentity kProgramIdentity;

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, INT16 showCommand);
