// The message-filter hook chain (WH_MSGFILTER). CallMsgFilter calls the
// newest hook; each hook hands on to the one installed before it through
// DefHookProc and the previous hook that SetWindowsHook gave it.
#include "window/hooks.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/window.h"

namespace {

struct HookChain {
    std::vector<HOOKPROC> hooks;  // newest first
    // A removed hook stands for the one below it, so that a hook above
    // it that still names it hands on past it.
    std::map<HOOKPROC, HOOKPROC> removed;
};

HookChain& Chain() {
    static HookChain chain;
    return chain;
}

bool Installed(HOOKPROC proc) {
    const std::vector<HOOKPROC>& hooks = Chain().hooks;
    return std::find(hooks.begin(), hooks.end(), proc) != hooks.end();
}

HOOKPROC Resolve(HOOKPROC proc) {
    const auto& removed = Chain().removed;
    for (std::size_t steps = 0; proc && !Installed(proc) && steps <= removed.size(); ++steps) {
        auto found = removed.find(proc);
        proc = found == removed.end() ? nullptr : found->second;
    }
    return Installed(proc) ? proc : nullptr;
}

}  // namespace

namespace platform::wm {

void ClearHooks() { Chain() = HookChain{}; }

}  // namespace platform::wm

HOOKPROC SetWindowsHook(INT16 hookId, HOOKPROC proc) {
    if (hookId != WH_MSGFILTER || !proc) return nullptr;
    HookChain& chain = Chain();
    HOOKPROC previous = chain.hooks.empty() ? nullptr : chain.hooks.front();
    chain.hooks.insert(chain.hooks.begin(), proc);
    chain.removed.erase(proc);
    return previous;
}

BOOL UnhookWindowsHook(INT16 hookId, HOOKPROC proc) {
    if (hookId != WH_MSGFILTER) return FALSE;
    HookChain& chain = Chain();
    auto found = std::find(chain.hooks.begin(), chain.hooks.end(), proc);
    if (found == chain.hooks.end()) return FALSE;
    auto below = found + 1;
    chain.removed[proc] = below == chain.hooks.end() ? nullptr : *below;
    chain.hooks.erase(found);
    return TRUE;
}

LRESULT DefHookProc(INT16 code, WPARAM wParam, LPARAM lParam, HOOKPROC* previous) {
    HOOKPROC next = previous ? Resolve(*previous) : nullptr;
    return next ? next(code, wParam, lParam) : 0;
}

BOOL CallMsgFilter(MSG* msg, INT16 code) {
    const std::vector<HOOKPROC>& hooks = Chain().hooks;
    if (hooks.empty() || !msg) return FALSE;
    return hooks.front()(code, 0, reinterpret_cast<LPARAM>(msg)) != 0 ? TRUE : FALSE;
}
