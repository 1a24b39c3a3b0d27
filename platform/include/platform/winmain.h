// The program's entry, called by the platform's main() with the argument text
// (the command line after the host options, joined by single blanks).
#pragma once

#include "platform/types.h"

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, INT16 showCommand);
