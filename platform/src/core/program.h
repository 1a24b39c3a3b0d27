// The program's own module, as the classic system knows it: an Instance entry
// of the handle table, made on first use.
#pragma once

#include "platform/types.h"

namespace platform {

struct Module {
    const char* name;  // module name, as GetModuleHandle knows it
};

// Also declared for programs in platform/resource.h.
HINSTANCE ProgramInstance();

// The module behind an instance handle, or nullptr.
const Module* FindModule(HINSTANCE instance);

}  // namespace platform
