#include "host/entry.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/program.h"
#include "host/backend.h"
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

void StartBackend(DisplayKind display) {
    if (display == DisplayKind::Headless) {
        InstallBackend(MakeHeadlessBackend());
        return;
    }
    BackendFactory factory = FindBackend(display);
    std::string why = "this build has no SDL display";
    std::unique_ptr<Backend> backend = factory ? factory(&why) : nullptr;
    if (!backend) {
        std::fprintf(stderr, "qjpeg: no SDL display (%s); running headless\n", why.c_str());
        backend = MakeHeadlessBackend();
    }
    InstallBackend(std::move(backend));
}

}  // namespace

int RunHost(int argc, char** argv, WinMainProc winMain) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    CommandLine commandLine;
    std::string error;
    if (!ParseCommandLine(arguments, &commandLine, &error)) {
        std::fprintf(stderr, "qjpeg: %s (see --help)\n", error.c_str());
        return kUsageExitCode;
    }
    if (commandLine.helpRequested) {
        std::fputs(HostOptionsHelp(), stdout);
        return 0;
    }
    SetOptions(commandLine.options);
    ResetClock();
    if (!LoadScript(commandLine.options.scriptPath, &error)) {
        std::fprintf(stderr, "qjpeg: %s\n", error.c_str());
        return kUsageExitCode;
    }
    StartBackend(commandLine.options.display);
    HINSTANCE previous = AnotherInstanceRunning() ? PreviousInstanceHandle() : HINSTANCE();
    int exitCode = winMain(ProgramInstance(), previous, commandLine.programArguments.data(), SW_SHOWNORMAL);
    WriteEndOfRunSnapshot();
    InstallBackend(nullptr);
    return exitCode;
}

}  // namespace platform::host
