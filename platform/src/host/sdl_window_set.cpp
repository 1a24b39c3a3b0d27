/*
 * Mirrors the platform's list of shown windows in borderless SDL windows. Sync closes, opens and
 * moves them and then restacks them, so that windows_ ends in the order of the list. Present
 * copies each window's rectangle of the one shared screen into its texture, but only when the
 * screen's change count differs from the one last presented. Opening or moving a window resets
 * that remembered count, so the next Present draws even if the screen itself stood still. The
 * pointer methods convert between window and screen points with the same rectangles and scale.
 */
#include "host/sdl_window_set.h"

#include <algorithm>
#include <string>

namespace platform::host {

// One window of the platform with the SDL objects it owns. The rectangle is in screen coordinates,
// unscaled.
struct SdlWindowSet::HostWindow {
    HWND handle;
    RECT rect{};
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;

    // The texture belongs to the renderer and the renderer to the window, so they go in that
    // order. The null tests let a half-opened window be destroyed too.
    ~HostWindow() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

namespace {

// At least 1, because SDL cannot make a window or a texture without area; an empty rectangle
// counts as one pixel.
int Width(const RECT& r) { return std::max(1, r.right - r.left); }
int Height(const RECT& r) { return std::max(1, r.bottom - r.top); }
bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The desktop shows the window's task with the program's icon.
void SetTaskIcon(SDL_Window* window, HWND hwnd) {
    TaskIcon icon;
    if (!TaskIconOf(hwnd, &icon)) return;
    // The surface borrows the pixels of `icon`, which must outlive it; SDL keeps a copy of its own
    // for the window. A row is width * 4 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.argb.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

SdlWindowSet::SdlWindowSet(POINT origin, int scale) : origin_(origin), scale_(scale) {}

SdlWindowSet::~SdlWindowSet() = default;

SdlWindowSet::HostWindow* SdlWindowSet::Find(HWND hwnd) {
    for (auto& window : windows_) {
        if (window->handle == hwnd) return window.get();
    }
    return nullptr;
}

// Adds the window at the end of windows_, whatever its place in the z-order; Restack sorts it in
// afterwards.
bool SdlWindowSet::Open(const ShownWindow& shown, std::string* error) {
    auto window = std::make_unique<HostWindow>();
    window->handle = shown.handle;
    window->rect = shown.rect;
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    // With the origin at 100 and a scale of 2, a left edge of 20 lands at 100 + 20 * 2 = 140 on
    // the desktop. The window stays hidden until it has its icon.
    window->window = SDL_CreateWindow(shown.caption.c_str(), origin_.x + shown.rect.left * scale_,
                                      origin_.y + shown.rect.top * scale_, Width(shown.rect) * scale_,
                                      Height(shown.rect) * scale_, flags);
    if (window->window) window->renderer = SDL_CreateRenderer(window->window, -1, 0);
    // The renderer is also null when the window itself failed, so this one test covers both. The
    // partial window is released on return, after the error text was read.
    if (!window->renderer) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SetTaskIcon(window->window, shown.handle);
    SDL_ShowWindow(window->window);
    windows_.push_back(std::move(window));
    presentedChange_ = ~std::uint64_t(0);
    return true;
}

void SdlWindowSet::Place(HostWindow& window, const RECT& rect) {
    if (SameRect(window.rect, rect)) return;
    window.rect = rect;
    SDL_SetWindowPosition(window.window, origin_.x + rect.left * scale_, origin_.y + rect.top * scale_);
    SDL_SetWindowSize(window.window, Width(rect) * scale_, Height(rect) * scale_);
    presentedChange_ = ~std::uint64_t(0);
}

// Raises the windows from the bottom of the platform's order to its top,
// when their order changed, and gives the active one the keyboard focus.
void SdlWindowSet::Restack(const std::vector<ShownWindow>& shown) {
    // windows_ still has the order of the last restacking, with new windows at its end, so
    // comparing handles place by place shows whether anything must be raised.
    bool sameOrder = windows_.size() == shown.size();
    for (std::size_t i = 0; sameOrder && i < shown.size(); ++i) sameOrder = windows_[i]->handle == shown[i].handle;
    HWND active;
    for (const ShownWindow& s : shown) {
        if (s.active) active = s.handle;
    }
    if (!sameOrder) {
        // Every host window is one of `shown` (Sync saw to that): each takes its place there.
        auto place = [&](const std::unique_ptr<HostWindow>& w) {
            return std::find_if(shown.begin(), shown.end(),
                                [&](const ShownWindow& s) { return s.handle == w->handle; }) -
                   shown.begin();
        };
        std::stable_sort(windows_.begin(), windows_.end(),
                         [&](const auto& a, const auto& b) { return place(a) < place(b); });
        // The window raised last ends on top: for the order A, B, C they are raised as C, B, A.
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) SDL_RaiseWindow((*it)->window);
    }
    // Raising the others may have disturbed the focus, so after a restacking the active window
    // gets it again even if it is the same one.
    if (active != active_ || !sameOrder) {
        active_ = active;
        if (HostWindow* window = Find(active)) {
            SDL_RaiseWindow(window->window);
            SDL_SetWindowInputFocus(window->window);
        }
    }
}

bool SdlWindowSet::Sync(const std::vector<ShownWindow>& shown, std::string* error) {
    // closed: every window the platform no longer shows; the focus it had
    // goes to the active one again
    std::size_t before = windows_.size();
    std::erase_if(windows_, [&](const std::unique_ptr<HostWindow>& window) {
        return std::none_of(shown.begin(), shown.end(),
                            [&](const ShownWindow& s) { return s.handle == window->handle; });
    });
    // The remaining windows may still be in the right order, and then only a cleared active_ makes
    // Restack give the focus again.
    if (windows_.size() != before) active_ = HWND();
    for (const ShownWindow& s : shown) {
        HostWindow* window = Find(s.handle);
        if (!window) {
            // A failure ends Sync before Restack; the windows opened so far stay, and the next
            // Sync finds them by their handles.
            if (!Open(s, error)) return false;
        } else {
            Place(*window, s.rect);
        }
    }
    Restack(shown);
    return true;
}

bool SdlWindowSet::Stale() const { return ScreenChangeCount() != presentedChange_; }

void SdlWindowSet::Draw(HostWindow& window) {
    const int width = Width(window.rect), height = Height(window.rect);
    // The texture has the size of the screen rectangle, not of the window: 200 x 100 at a scale of
    // 2 is stretched to 400 x 200 by SDL_RenderCopy. It is made anew only when that size changes.
    if (!window.texture || window.textureWidth != width || window.textureHeight != height) {
        if (window.texture) SDL_DestroyTexture(window.texture);
        window.texture =
            SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        window.textureWidth = width;
        window.textureHeight = height;
    }
    if (!window.texture) return;
    void* pixels = nullptr;
    int pitch = 0;
    // SDL chooses the pitch, in bytes, and it may be more than width * 4, so it is handed on to
    // the copy.
    if (SDL_LockTexture(window.texture, nullptr, &pixels, &pitch) == 0) {
        CopyScreenRectXrgb(window.rect, static_cast<std::uint32_t*>(pixels), std::size_t(pitch));
        SDL_UnlockTexture(window.texture);
    }
    SDL_RenderClear(window.renderer);
    SDL_RenderCopy(window.renderer, window.texture, nullptr, nullptr);
    SDL_RenderPresent(window.renderer);
}

void SdlWindowSet::Present(bool force) {
    if (!force && !Stale()) return;
    // Taken before drawing, so a change that came during the drawing would still leave the windows
    // stale.
    presentedChange_ = ScreenChangeCount();
    for (auto& window : windows_) Draw(*window);
}

bool SdlWindowSet::ToScreen(Uint32 windowId, int x, int y, POINT* screen) const {
    for (const auto& window : windows_) {
        // The division maps all the display pixels of a scaled pixel to one screen point: at a
        // scale of 2, x = 5 in a window whose left edge is 20 gives 22.
        if (SDL_GetWindowID(window->window) != windowId) continue;
        *screen = POINT{INT16(window->rect.left + x / scale_), INT16(window->rect.top + y / scale_)};
        return true;
    }
    return false;
}

bool SdlWindowSet::HasPointer() const {
    SDL_Window* focus = SDL_GetMouseFocus();
    return std::any_of(windows_.begin(), windows_.end(), [&](const auto& w) { return w->window == focus; });
}

void SdlWindowSet::WarpPointer(POINT screen) {
    for (const auto& window : windows_) {
        const RECT& r = window->rect;
        // The right and bottom edges lie outside. Since the topmost window comes first, it wins
        // where several overlap; a point in none of them leaves the pointer alone.
        if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) continue;
        // Aims at the middle of the scaled pixel: offset 3 at a scale of 4 gives 14, which
        // ToScreen divides back to 3.
        SDL_WarpMouseInWindow(window->window, (screen.x - r.left) * scale_ + scale_ / 2,
                              (screen.y - r.top) * scale_ + scale_ / 2);
        return;
    }
}

}  // namespace platform::host
