// X11 pictures to and from the screen's rows of 0x00RRGGBB pixels: reading
// what a window or the root window shows, and showing the emulated screen in
// a window of any true-colour visual.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace platform::host {

// Reads a rectangle of a drawable as `width` x `height` rows of 0x00RRGGBB
// pixels. false when the server refuses or the visual is not true colour.
bool ReadDrawableXrgb(Display* display, Drawable drawable, int x, int y, int width, int height,
                      std::vector<std::uint32_t>* pixels);

// Shows the emulated screen in an X window, stretched to `width` x `height`
// window pixels by whole steps of the nearest pixel. Through shared memory
// when the server offers it, else through the connection. Where the image
// has the true-colour screen's size and layout, the screen is drawn in it.
class XScreenPainter {
public:
    XScreenPainter(Display* display, Window window, Visual* visual, int depth);
    ~XScreenPainter();
    XScreenPainter(const XScreenPainter&) = delete;
    XScreenPainter& operator=(const XScreenPainter&) = delete;

    // Puts the screen into the window at (0, 0), scaled to the window's
    // size: only the rectangles `changed` where the window shows the screen
    // pixel for pixel and already holds the rest, else the whole screen.
    // false when no image could be made.
    bool Paint(int windowWidth, int windowHeight, const std::vector<RECT>& changed);

private:
    bool MakeImage(int width, int height);
    void DropImage();
    bool PixelForPixel() const;
    void FillImage();
    // Puts `rect` of the image, copying it from the screen first unless
    // the screen is drawn in the image.
    void PaintRect(const RECT& rect, bool copy);
    std::uint32_t* ImageWords() const;
    bool DrawScreenInImage();
    void PutImage(int x, int y, int width, int height);

    Display* display_;
    Window window_;
    Visual* visual_;
    int depth_;
    GC gc_;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    bool useShm_ = false;
    bool shmAttached_ = false;
    std::vector<std::uint32_t> screen_;  // the screen's rows, when they must be converted or scaled
};

}  // namespace platform::host
