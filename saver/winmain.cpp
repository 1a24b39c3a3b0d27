#include "platform/winmain.h"

#include "entry.h"

const ProgramIdentity kProgramIdentity = {"qjpeg", "qjpeg"};

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, INT16 showCommand) {
    return RunProgram(instance, previousInstance, commandLine, showCommand);
}
