#include "core/program.h"

#include "core/handles.h"

namespace platform {

HINSTANCE ProgramInstance() {
    static Module program{"QJPEG"};
    static const HINSTANCE instance(InsertHandle(ObjectKind::Instance, &program));
    return instance;
}

const Module* FindModule(HINSTANCE instance) { return FindObject<Module>(instance.value, ObjectKind::Instance); }

}  // namespace platform
