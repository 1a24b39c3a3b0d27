// State that a class of the platform keeps per window, made at WM_CREATE and
// dropped at WM_NCDESTROY. A reference into it is good only until the next
// message sent: the window may be destroyed meanwhile.
#pragma once

#include <unordered_map>

#include "platform/types.h"

namespace platform::dlg {

template <class State>
class PerWindow {
public:
    State* Find(HWND hwnd) {
        auto found = states_.find(hwnd.value);
        return found == states_.end() ? nullptr : &found->second;
    }
    State& Make(HWND hwnd) { return states_[hwnd.value] = State{}; }
    void Drop(HWND hwnd) { states_.erase(hwnd.value); }

private:
    std::unordered_map<WORD, State> states_;
};

}  // namespace platform::dlg
