// The viewer's own arguments, as WinHelp starts it: "ready=FD address=NAME".
#pragma once

#include <string>

namespace platform::helpview {

struct ViewerArguments {
    int readyFd = -1;     // told once the viewer listens; -1: nobody waits
    std::string address;  // where requests come
};

// false with `error` set for anything else.
bool ParseViewerArguments(const char* commandLine, ViewerArguments* out, std::string* error);

}  // namespace platform::helpview
