// Resources by module: compiled-in string tables now, and room for dialog
// templates, bitmaps and icons. A module registers its resources once (from a
// static initializer or at start); the classic Load* calls find them by the
// module's instance handle and a numeric id.
#pragma once

#include <cstddef>

#include "platform/types.h"

// Copies string `id` of `module` into `buffer`, cut to `capacity` - 1
// characters and zero-terminated; returns its length. A missing string gives
// an empty buffer and 0.
INT16 LoadString(HINSTANCE module, UINT id, LPSTR buffer, INT16 capacity);

namespace platform {

enum class ResourceType : BYTE { String, Dialog, Bitmap, Icon };

// Registers one resource. `data` points at static data of the type's own
// record (a zero-terminated text for String) and must outlive the program. A
// second registration of the same module, type and id replaces the first.
void RegisterResource(HINSTANCE module, ResourceType type, UINT id, const void* data);

// The data registered under module, type and id, or nullptr.
const void* FindModuleResource(HINSTANCE module, ResourceType type, UINT id);

struct StringResource {
    UINT id;
    const char* text;
};

void RegisterStrings(HINSTANCE module, const StringResource* table, std::size_t count);

// The program's module: its instance handle, made on first use. The
// platform's main passes it to WinMain.
HINSTANCE ProgramInstance();

// RegisterStrings for the program's own module.
void RegisterProgramStrings(const StringResource* table, std::size_t count);

}  // namespace platform
