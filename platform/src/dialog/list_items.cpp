/*
 * Stores the items in one vector and names them by index, so indexes after an inserted or removed
 * item shift and callers must adjust those they keep. Add works out a place and leaves the storing
 * to Insert, which does not look at the sorting.
 */
#include "dialog/list_items.h"

#include <algorithm>

#include "platform/system.h"

namespace platform::dlg {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix, bool exact) {
    // An empty prefix matches any text, but with `exact` just an empty one.
    if (text.size() < prefix.size() || (exact && text.size() != prefix.size())) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (AnsiUpperChar(BYTE(text[i])) != AnsiUpperChar(BYTE(prefix[i]))) return false;
    }
    return true;
}

}  // namespace

int ListItems::Add(std::string text) {
    int place = Count();
    if (sorted_) {
        // Finds the first item greater than the text, so adding "B" to a, b, c gives place 2,
        // after the equal b.
        auto after = std::upper_bound(items_.begin(), items_.end(), text, [](const std::string& t, const Item& item) {
            return lstrcmpi(t.c_str(), item.text.c_str()) < 0;
        });
        place = int(after - items_.begin());
    }
    return Insert(place, std::move(text));
}

int ListItems::Insert(int index, std::string text) {
    if (index < -1 || index > Count()) return -1;
    if (index == -1) index = Count();
    items_.insert(items_.begin() + index, Item{std::move(text), 0});
    return index;
}

bool ListItems::Remove(int index) {
    if (!Has(index)) return false;
    items_.erase(items_.begin() + index);
    return true;
}

int ListItems::Find(int start, std::string_view prefix, bool exact) const {
    int count = Count();
    if (count == 0) return -1;
    // The start item itself is tried last: with 5 items and start 2 the order is 3, 4, 0, 1, 2.
    int first = Has(start) ? start + 1 : 0;
    for (int step = 0; step < count; ++step) {
        int i = (first + step) % count;
        if (StartsWith(Text(i), prefix, exact)) return i;
    }
    return -1;
}

}  // namespace platform::dlg
