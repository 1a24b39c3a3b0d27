// LoadIcon: one handle per icon, made on first use.
#include <map>
#include <memory>
#include <utility>

#include "core/handles.h"
#include "platform/dialog.h"
#include "platform/resource.h"
#include "window/icon_object.h"

namespace platform::wm {
namespace {

constexpr UINT kFirstSystemIcon = 32512;
// Without a module, only the numbers 32512 to 32516 are accepted.
constexpr UINT kLastSystemIcon = 32516;

// Keyed by module handle and icon number. Entries are not removed here, which keeps each object's
// address valid for the handle table and for HandleOf.
std::map<std::pair<WORD, UINT>, std::unique_ptr<IconObject>>& Loaded() {
    static std::map<std::pair<WORD, UINT>, std::unique_ptr<IconObject>> icons;
    return icons;
}

// One icon keeps one handle for as long as the handle table knows it; otherwise a new one is
// inserted and remembered under the object's address.
WORD HandleOf(const IconObject& icon) {
    static std::map<const IconObject*, WORD> handles;
    WORD& value = handles[&icon];
    if (!FindHandle(value, ObjectKind::Icon)) value = InsertHandle(ObjectKind::Icon, const_cast<IconObject*>(&icon));
    return value;
}

}  // namespace

const IconObject* FindIcon(HICON icon) { return FindObject<IconObject>(icon.value, ObjectKind::Icon); }

}  // namespace platform::wm

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    using namespace platform::wm;
    // Only icons given by number can be loaded; a name given as a string yields a null handle.
    if (!IS_INTRESOURCE(name)) return HICON();
    auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    const void* resource = nullptr;
    if (instance) {
        resource = platform::FindModuleResource(instance, platform::ResourceType::Icon, id);
        if (!resource) return HICON();
    } else if (id < kFirstSystemIcon || id > kLastSystemIcon) {
        return HICON();
    }
    // Reached only once the icon is known to exist, so a failed load leaves no entry behind.
    auto& slot = Loaded()[{instance.value, id}];
    if (!slot) slot = std::make_unique<IconObject>(IconObject{instance, id, resource});
    return HICON(HandleOf(*slot));
}
