// The program's main(): the platform's host runs the program's WinMain.
#include "host/entry.h"
#include "platform/host.h"
#include "platform/winmain.h"

int main(int argc, char** argv) {
    platform::SetProgramIdentity(kProgramIdentity);
    return platform::host::RunHost(argc, argv, &WinMain);
}
