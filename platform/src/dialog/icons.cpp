// LoadIcon (one handle per icon, made on first use) and DrawIcon.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/handles.h"
#include "dialog/icon_object.h"
#include "dialog/system_icons.h"
#include "platform/dialog.h"
#include "platform/gdi.h"

namespace platform::dlg {
namespace {

std::map<std::pair<WORD, UINT>, std::unique_ptr<IconObject>>& Loaded() {
    static std::map<std::pair<WORD, UINT>, std::unique_ptr<IconObject>> icons;
    return icons;
}

WORD HandleOf(const IconObject& icon) {
    static std::map<const IconObject*, WORD> handles;
    WORD& value = handles[&icon];
    if (!FindHandle(value, ObjectKind::Icon)) value = InsertHandle(ObjectKind::Icon, const_cast<IconObject*>(&icon));
    return value;
}

// Draws each row as runs of one colour.
void DrawArt(HDC hdc, int left, int top, const IconResource& art) {
    const std::string_view legend(art.legend);
    std::vector<HBRUSH> brushes(legend.size());
    for (std::size_t i = 0; i < legend.size(); ++i) brushes[i] = CreateSolidBrush(art.colours[i]);
    for (int y = 0; y < art.height; ++y) {
        const char* row = art.rows[y];
        for (int x = 0; x < art.width;) {
            int end = x + 1;
            while (end < art.width && row[end] == row[x]) ++end;
            std::size_t colour = legend.find(row[x]);
            if (row[x] != ' ' && colour != std::string_view::npos) {
                RECT run{INT16(left + x), INT16(top + y), INT16(left + end), INT16(top + y + 1)};
                FillRect(hdc, &run, brushes[colour]);
            }
            x = end;
        }
    }
    for (HBRUSH brush : brushes) DeleteObject(brush);
}

}  // namespace

const IconObject* FindIcon(HICON icon) { return FindObject<IconObject>(icon.value, ObjectKind::Icon); }

}  // namespace platform::dlg

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    using namespace platform::dlg;
    const UINT id = platform::ResourceNumber(name);
    if (id == 0) return HICON();
    const IconResource* art = nullptr;
    if (instance) {
        art =
            static_cast<const IconResource*>(platform::FindModuleResource(instance, platform::ResourceType::Icon, id));
    } else {
        art = SystemIcon(id);
    }
    if (!art) return HICON();
    auto& slot = Loaded()[{instance.value, id}];
    if (!slot) slot = std::make_unique<IconObject>(IconObject{instance, id, art});
    slot->art = art;  // a module may have registered its icon again
    return HICON(HandleOf(*slot));
}

BOOL DrawIcon(HDC hdc, INT16 x, INT16 y, HICON icon) {
    const platform::dlg::IconObject* object = platform::dlg::FindIcon(icon);
    if (!object || !object->art) return FALSE;
    platform::dlg::DrawArt(hdc, x, y, *object->art);
    return TRUE;
}
