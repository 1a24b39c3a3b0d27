// The "Windows directory": the per-user folder that holds control.ini, the
// lock of the running instance and anything else stored by bare file name.
#pragma once

#include <string>

namespace platform {

// The host option, else the program's NAME_WINDIR, else its settings folder
// under $XDG_CONFIG_HOME or ~/.config (for qjpeg: $QJPEG_WINDIR, then
// ~/.config/qjpeg); without a trailing '/'. Not created.
std::string WindowsDirectory();

// Makes the Windows directory (and missing parents) with mode 0700; false
// when it is not there afterwards.
bool EnsureWindowsDirectory();

// Where a file named by the program lives: a bare name in the Windows
// directory, a name with a '/' as given. Empty for an empty or NULL name.
std::string WindowsFilePath(const char* name);

}  // namespace platform
