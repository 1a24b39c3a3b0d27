// The items of a list box (and of a combo box's list): texts with a 32-bit
// value each, kept sorted without regard to letter case when asked, and the
// searches the list messages and the typed first letters make.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::dlg {

class ListItems {
public:
    void SetSorted(bool sorted) { sorted_ = sorted; }

    // The index the text went to: the end, or its place when sorted (after
    // the texts equal to it).
    int Add(std::string text);
    // At `index` (-1: the end); -1 when `index` is past the end.
    int Insert(int index, std::string text);
    bool Remove(int index);
    void Clear() { items_.clear(); }

    int Count() const { return int(items_.size()); }
    bool Has(int index) const { return index >= 0 && index < Count(); }
    const std::string& Text(int index) const { return items_[std::size_t(index)].text; }
    DWORD Data(int index) const { return items_[std::size_t(index)].data; }
    void SetData(int index, DWORD data) { items_[std::size_t(index)].data = data; }

    // The first item after `start` (-1: from the first), going on from the
    // first after the last, whose text starts with `prefix` (or equals it
    // when `exact`), letter case aside; -1 when none does.
    int Find(int start, std::string_view prefix, bool exact) const;

private:
    struct Item {
        std::string text;
        DWORD data = 0;
    };
    std::vector<Item> items_;
    bool sorted_ = false;
};

}  // namespace platform::dlg
