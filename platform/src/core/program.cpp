/*
 * Backs the program's instance handle with one static Module and resolves instance handles through
 * the shared handle table.
 */
#include "core/program.h"

#include <string>

#include "core/handles.h"
#include "core/identity.h"

namespace platform {

HINSTANCE ProgramInstance() {
    // Static because the Module keeps a pointer into this string; the name is fixed at the first
    // call.
    static const std::string name = ModuleName();
    static Module program{name.c_str()};
    static const HINSTANCE instance(InsertHandle(ObjectKind::Instance, &program));
    return instance;
}

const Module* FindModule(HINSTANCE instance) { return FindObject<Module>(instance.value, ObjectKind::Instance); }

}  // namespace platform
