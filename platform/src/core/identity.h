// Who the program is, in the forms the platform names it by. Hosts and tests
// set the record first (platform/host.h); until then the process's file name
// stands for both names.
#pragma once

#include <string>

namespace platform {

// "qjpeg": before ": " in the lines on stderr, and in the lock files' names.
const std::string& ProgramName();

// The program's own arguments for --help; empty when it gave none.
const std::string& ProgramUsage();

// The folder under $XDG_CONFIG_HOME that holds the program's settings.
const std::string& SettingsFolderName();

// The module name: the program's name in upper case ("QJPEG").
std::string ModuleName();

// The program's environment variable of that suffix: "QJPEG_WINDIR" for
// "WINDIR" (letters upper-cased, anything but letters and digits as '_').
std::string EnvironmentVariable(const char* suffix);

}  // namespace platform
