// The program's top-level windows as windows of their own on the user's
// desktop (setup mode: dialogs and message boxes rather than a picture of a
// whole screen around them): one undecorated SDL window each, at its place
// (the screen's origin at `origin` on the desktop, each pixel `scale` display
// pixels a side), stacked and activated as the platform says, showing its
// part of the screen. The platform draws captions and frames itself.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "host/sdl_screen_view.h"
#include "platform/host_screen.h"

namespace platform::host {

class SdlWindowSet final : public SdlScreenView {
public:
    SdlWindowSet(POINT origin, int scale);
    ~SdlWindowSet() override;
    SdlWindowSet(const SdlWindowSet&) = delete;
    SdlWindowSet& operator=(const SdlWindowSet&) = delete;

    // Makes the host's windows match `shown` (the top of the z-order first):
    // new ones opened, gone ones closed, moved ones moved, the order and the
    // active window followed. Returns false with `error` set when a window
    // could not be opened.
    bool Sync(const std::vector<ShownWindow>& shown, std::string* error);

    // Shows the screen's content in every window, when the screen changed or
    // with `force`.
    void Present(bool force);
    bool Stale() const;

    bool ToScreen(Uint32 windowId, int x, int y, POINT* screen) const override;
    bool HasPointer() const override;
    void WarpPointer(POINT screen) override;

private:
    struct HostWindow;
    HostWindow* Find(HWND hwnd);
    bool Open(const ShownWindow& shown, std::string* error);
    void Place(HostWindow& window, const RECT& rect);
    void Draw(HostWindow& window);
    void Restack(const std::vector<ShownWindow>& shown);

    POINT origin_;
    int scale_;
    std::vector<std::unique_ptr<HostWindow>> windows_;  // the top of the z-order first
    HWND active_;
    std::uint64_t presentedChange_ = ~std::uint64_t(0);
};

}  // namespace platform::host
