// Callable instances and modules. Procedures are plain functions here, so a
// callable instance is the procedure itself, and no module exports entries
// by name (there is no pen extension: GetSystemMetrics(SM_PENWINDOWS) is 0).
#include "core/program.h"
#include "platform/system.h"
#include "platform/window.h"

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }

void FreeProcInstance(FARPROC) {}

HMODULE GetModuleHandle(LPCSTR moduleName) {
    HINSTANCE program = platform::ProgramInstance();
    const platform::Module* module = platform::FindModule(program);
    if (!moduleName || !module || lstrcmpi(moduleName, module->name) != 0) return HMODULE();
    return program;
}

FARPROC GetProcAddress(HMODULE, LPCSTR) { return nullptr; }
