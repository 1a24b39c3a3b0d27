// The registry of compiled-in resources, keyed by module, type and id.
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <tuple>

#include "core/program.h"
#include "platform/resource.h"

namespace platform {
namespace {

using ResourceKey = std::tuple<WORD, ResourceType, UINT>;

// The map is built on the first call, so a registration made while other static objects are still
// being initialized finds it ready.
std::map<ResourceKey, const void*>& Registry() {
    static std::map<ResourceKey, const void*> registry;
    return registry;
}

}  // namespace

void RegisterResource(HINSTANCE module, ResourceType type, UINT id, const void* data) {
    // Registering the same key again replaces the earlier pointer. Only the pointer is kept, so
    // the data must outlive every lookup.
    Registry()[ResourceKey(module.value, type, id)] = data;
}

const void* FindModuleResource(HINSTANCE module, ResourceType type, UINT id) {
    const auto& registry = Registry();
    auto found = registry.find(ResourceKey(module.value, type, id));
    return found == registry.end() ? nullptr : found->second;
}

UINT LowestResourceNumber(HINSTANCE module, ResourceType type) {
    const auto& registry = Registry();
    // Keys sort by module, then type, then id, so the first key not below id 0 is the lowest of
    // this type. If it belongs to another module or type, there is none.
    auto found = registry.lower_bound(ResourceKey(module.value, type, 0));
    if (found == registry.end() || std::get<0>(found->first) != module.value || std::get<1>(found->first) != type)
        return 0;
    return std::get<2>(found->first);
}

UINT ResourceNumber(LPCSTR name) {
    if (!name) return 0;
    // Here the pointer value itself is the id, so it must not be dereferenced.
    if (IS_INTRESOURCE(name)) return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    if (name[0] != '#' || name[1] == '\0') return 0;
    unsigned long id = 0;
    for (const char* p = name + 1; *p; ++p) {
        // The range test runs before the multiplication, so `id` never exceeds 655359 and cannot
        // wrap. "#65535" passes; "#65536" leaves the loop and is turned down by the last test.
        if (*p < '0' || *p > '9' || id > 0xFFFF) return 0;
        id = id * 10 + unsigned(*p - '0');
    }
    return id > 0xFFFF ? 0 : static_cast<UINT>(id);
}

const void* FindNamedResource(HINSTANCE module, ResourceType type, LPCSTR name) {
    UINT id = ResourceNumber(name);
    // 0 means "no number", so a resource registered under id 0 cannot be reached by name.
    return id == 0 ? nullptr : FindModuleResource(module, type, id);
}

void RegisterStrings(HINSTANCE module, const StringResource* table, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) RegisterResource(module, ResourceType::String, table[i].id, table[i].text);
}

void RegisterProgramStrings(const StringResource* table, std::size_t count) {
    RegisterStrings(ProgramInstance(), table, count);
}

}  // namespace platform

INT16 LoadString(HINSTANCE module, UINT id, LPSTR buffer, INT16 capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    const auto* text =
        static_cast<const char*>(platform::FindModuleResource(module, platform::ResourceType::String, id));
    std::string_view found = text == nullptr ? std::string_view() : std::string_view(text);
    // One byte is kept for the terminating zero: a capacity of 5 cuts "Welcome" to "Welc" and
    // returns 4. An unknown id gives an empty string and 0.
    std::size_t length = std::min(found.size(), std::size_t(capacity - 1));
    if (length > 0) std::memcpy(buffer, found.data(), length);
    buffer[length] = '\0';
    return static_cast<INT16>(length);
}
