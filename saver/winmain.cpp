#include "platform/winmain.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, INT16) { return 0; }
