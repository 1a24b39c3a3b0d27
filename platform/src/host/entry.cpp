#include "host/entry.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/identity.h"
#include "core/program.h"
#include "host/backend.h"
#include "host/end_signals.h"
#include "host/host_loop.h"
#include "host/options.h"
#include "host/script.h"
#include "kernel/instance.h"
#include "platform/window.h"

namespace platform::host {
namespace {

// The previous instance the program is told of when another one runs: any
// nonzero handle, different from the program's own.
HINSTANCE PreviousInstanceHandle() { return HINSTANCE(static_cast<WORD>(ProgramInstance().value ^ 0x8000)); }

bool LoadScript(const std::string& path, std::string* error) {
    if (path.empty()) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read the script " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<ScriptAction> actions;
    std::string problem;
    if (!ParseScript(text.str(), &actions, &problem)) {
        *error = "script " + path + ": " + problem;
        return false;
    }
    LoadScriptActions(std::move(actions));
    return true;
}

// Headless runs only when asked for: a display that cannot be reached ends
// the start rather than running unseen.
bool StartBackend(DisplayKind display, std::string* error) {
    if (display == DisplayKind::Headless) {
        InstallBackend(MakeHeadlessBackend());
        return true;
    }
    BackendFactory factory = FindBackend(display);
    std::string why = "this build has no such display host";
    std::unique_ptr<Backend> backend = factory ? factory(&why) : nullptr;
    if (!backend) {
        *error = "no display to show on (" + why + "); --display=headless runs without one";
        return false;
    }
    InstallBackend(std::move(backend));
    return true;
}

}  // namespace

int RunHost(int argc, char** argv, WinMainProc winMain) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    CommandLine commandLine;
    std::string error;
    if (!ParseCommandLine(arguments, &commandLine, &error)) {
        std::fprintf(stderr, "%s: %s (see --help)\n", ProgramName().c_str(), error.c_str());
        return kUsageExitCode;
    }
    if (commandLine.helpRequested) {
        std::fputs(ProgramUsage().c_str(), stdout);
        std::fputs(HostOptionsHelp(), stdout);
        return 0;
    }
    // The daemon's window is this process's alone: programs it starts (the
    // help viewer) must not draw into it too.
    unsetenv("XSCREENSAVER_WINDOW");
    SetOptions(commandLine.options);
    ResetClock();
    if (!LoadScript(commandLine.options.scriptPath, &error)) {
        std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), error.c_str());
        return kUsageExitCode;
    }
    InstallEndSignals();
    if (!StartBackend(commandLine.options.display, &error)) {
        std::fprintf(stderr, "%s: %s\n", ProgramName().c_str(), error.c_str());
        return kUsageExitCode;
    }
    HINSTANCE previous = AnotherInstanceRunning() ? PreviousInstanceHandle() : HINSTANCE();
    int exitCode = winMain(ProgramInstance(), previous, commandLine.programArguments.data(), SW_SHOWNORMAL);
    WriteEndOfRunSnapshot();
    InstallBackend(nullptr);
    return exitCode;
}

}  // namespace platform::host
