// The host options of the command line: every argument before the program's
// own that begins with "--".
//   --display=sdl|headless        (default: sdl; a display that cannot be
//                                  reached then ends the start)
//   --screen=WIDTHxHEIGHTxDEPTH   depth 8 or 24
//   --clock=real|simulated
//   --timer-tick=MS               1 to 55
//   --windir=DIR
//   --script=FILE
//   --timeout=SECONDS
//   --snapshot-at-end=FILE.png
//   --memory-cap=BYTES
// A lone "--" ends the host options.
// Hack mode, as the screen-saver daemons of X11 run their savers: with
// XSCREENSAVER_WINDOW in the environment, or -root, --root, -window-id ID or
// --window-id ID anywhere on the command line (taken out), the host draws
// into that X window and the program runs as a saver ("/s").
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"

namespace platform::host {

struct CommandLine {
    HostOptions options;
    std::string programArguments;  // the rest, joined by single blanks
    bool helpRequested = false;
};

// Parses argv[1..]. false with `error` naming the offending option.
bool ParseCommandLine(std::vector<std::string> arguments, CommandLine* out, std::string* error);

// The options, one a line, for --help.
const char* HostOptionsHelp();

}  // namespace platform::host
