// LoadIcon (one handle per icon, made on first use) and DrawIcon.
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/handles.h"
#include "dialog/icon_object.h"
#include "dialog/system_icons.h"
#include "platform/dialog.h"
#include "platform/gdi.h"

namespace platform::dlg {
namespace {

// Icons by module handle and number, with 0 as the module of the system's own. The objects stay at
// fixed addresses, which HandleOf relies on.
std::map<std::pair<WORD, UINT>, std::unique_ptr<IconObject>>& Loaded() {
    static std::map<std::pair<WORD, UINT>, std::unique_ptr<IconObject>> icons;
    return icons;
}

WORD HandleOf(const IconObject& icon) {
    static std::map<const IconObject*, WORD> handles;
    WORD& value = handles[&icon];
    // A first request finds the value 0 and registers the icon; later ones reuse the handle as
    // long as the handle table still knows it.
    if (!FindHandle(value, ObjectKind::Icon)) value = InsertHandle(ObjectKind::Icon, const_cast<IconObject*>(&icon));
    return value;
}

// Draws each row as runs of one colour.
void DrawArt(HDC hdc, int left, int top, const IconResource& art) {
    for (int y = 0; y < art.height; ++y) {
        const char* row = art.rows[y];
        // A row "aabbb" takes two fills, 0 to 2 and 2 to 5, instead of five. Transparent runs are
        // skipped, leaving what was there.
        for (int x = 0; x < art.width;) {
            int end = x + 1;
            while (end < art.width && row[end] == row[x]) ++end;
            COLORREF colour;
            if (ArtColourAt(art, x, y, &colour)) {
                RECT run{INT16(left + x), INT16(top + y), INT16(left + end), INT16(top + y + 1)};
                HBRUSH brush = CreateSolidBrush(colour);
                FillRect(hdc, &run, brush);
                DeleteObject(brush);
            }
            x = end;
        }
    }
}

}  // namespace

const IconObject* FindIcon(HICON icon) { return FindObject<IconObject>(icon.value, ObjectKind::Icon); }

bool ArtColourAt(const IconResource& art, int x, int y, COLORREF* colour) {
    const char symbol = art.rows[y][x];
    const std::string_view legend(art.legend);
    const std::size_t index = legend.find(symbol);
    // A blank is transparent even if the legend lists it. Otherwise the symbol's place in the
    // legend is its index in `colours`, so the two must run in the same order.
    if (symbol == ' ' || index == std::string_view::npos) return false;
    *colour = art.colours[index];
    return true;
}

}  // namespace platform::dlg

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    using namespace platform::dlg;
    const UINT id = platform::ResourceNumber(name);
    // A name that gives no resource number has no icon.
    if (id == 0) return HICON();
    const IconResource* art = nullptr;
    if (instance) {
        art =
            static_cast<const IconResource*>(platform::FindModuleResource(instance, platform::ResourceType::Icon, id));
    } else {
        art = SystemIcon(id);
    }
    // Checked before the table is touched, so a failed load leaves no empty entry behind.
    if (!art) return HICON();
    auto& slot = Loaded()[{instance.value, id}];
    if (!slot) slot = std::make_unique<IconObject>(IconObject{instance, id, art});
    slot->art = art;  // a module may have registered its icon again
    // Loading the same icon again gives the same handle, and handles already given out draw the
    // new art.
    return HICON(HandleOf(*slot));
}

BOOL DrawIcon(HDC hdc, INT16 x, INT16 y, HICON icon) {
    const platform::dlg::IconObject* object = platform::dlg::FindIcon(icon);
    if (!object || !object->art) return FALSE;
    // Drawn at the art's own size with (x, y) as its top left corner; nothing is scaled.
    platform::dlg::DrawArt(hdc, x, y, *object->art);
    return TRUE;
}
