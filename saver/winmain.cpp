/*
 * Gives the platform the identity and usage text of the qjpeg program, and a WinMain that passes
 * its four arguments on unchanged to RunProgram and returns that call's result as its own.
 */
#include "platform/winmain.h"

#include "entry.h"

const ProgramIdentity kProgramIdentity = {
    "qjpeg", "qjpeg",
    "Usage: qjpeg [host options] [/s | /c]\n"
    "  /s, -s, s    run the screen saver, full screen, until a key, a button or the mouse ends it\n"
    "  /c, -c, c    set the saver up (owned by the active window)\n"
    "  anything else, or nothing: set the saver up\n"
    "Settings live in control.ini in the Windows directory (--windir, $QJPEG_WINDIR,\n"
    "or $XDG_CONFIG_HOME/qjpeg). Exit codes: 0 saver ended (also on SIGTERM, SIGINT,\n"
    "SIGHUP), 1 setup ended, 2 bad host option or no display, 124 timeout.\n\n"};

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, INT16 showCommand) {
    return RunProgram(instance, previousInstance, commandLine, showCommand);
}
