#include "platform/winmain.h"

#include "entry.h"

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, INT16 showCommand) {
    return RunProgram(instance, previousInstance, commandLine, showCommand);
}
