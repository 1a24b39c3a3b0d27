/*
 * Moves pixels between X11 drawables and 0x00RRGGBB words in both directions. Reading fetches a
 * drawable's area once and converts it by the image's colour masks. Painting keeps one
 * window-sized image, in shared memory or sent through the connection, and replaces it when the
 * window's size changes. Where that image has the screen's size and layout, the screen may be
 * drawn straight into its memory, so painting only sends it; otherwise the screen is copied or
 * scaled in first. The screen must be taken back before that memory is released.
 */
#include "host/x11_pixels.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>

#include "platform/host_screen.h"

namespace platform::host {
namespace {

// The value of the channel under `mask`, widened or narrowed to 8 bits.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = __builtin_ctzl(mask);
    int bits = __builtin_popcountl(mask);
    unsigned long value = (pixel & mask) >> shift;
    // Wide channels lose their low bits: 10 bits holding 1023 give 1023 >> 2 = 255.
    if (bits >= 8) return std::uint32_t(value >> (bits - 8));
    // Narrow channels are stretched so that their maximum becomes 255. With mask 0xF800, pixel
    // 0x8000 gives value 16 of 5 bits, and 16 * 255 / 31 = 131.
    return std::uint32_t(value * 255 / ((1ul << bits) - 1));
}

// A channel of 8 bits placed under `mask`.
unsigned long Place(std::uint32_t value, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = __builtin_ctzl(mask);
    int bits = __builtin_popcountl(mask);
    // Narrowing drops low bits without rounding: 131 under the 5-bit mask 0xF800 becomes 131 >> 3
    // = 16, placed as 0x8000.
    unsigned long scaled = bits >= 8 ? (unsigned long)value << (bits - 8) : value >> (8 - bits);
    return (scaled << shift) & mask;
}

// Images whose pixels are 0x00RRGGBB words in this machine's order.
bool IsXrgbWords(const XImage* image) {
    return image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
           image->blue_mask == 0xFF && image->byte_order == LSBFirst;
}

int ErrorsIgnored(Display*, XErrorEvent*) { return 0; }

}  // namespace

// Returns false both when no image comes back and when the image has no colour masks; `pixels` is
// left untouched in either case. On success it holds width * height words, row after row without
// padding.
bool ReadDrawableXrgb(Display* display, Drawable drawable, int x, int y, int width, int height,
                      std::vector<std::uint32_t>* pixels) {
    // A window partly off the screen makes the server refuse: that is a
    // failure here, not an error that ends the process.
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(ErrorsIgnored);
    XImage* image = XGetImage(display, drawable, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!image) return false;
    bool trueColour = image->red_mask && image->green_mask && image->blue_mask;
    if (trueColour) {
        pixels->resize(std::size_t(width) * std::size_t(height));
        for (int row = 0; row < height; ++row) {
            std::uint32_t* out = pixels->data() + std::size_t(row) * std::size_t(width);
            if (IsXrgbWords(image)) {
                const auto* in = reinterpret_cast<const std::uint32_t*>(image->data + row * image->bytes_per_line);
                // The top byte of a 32-bit pixel is not part of the colour and may hold anything,
                // so it is cleared.
                for (int col = 0; col < width; ++col) out[col] = in[col] & 0xFFFFFF;
                continue;
            }
            for (int col = 0; col < width; ++col) {
                unsigned long p = XGetPixel(image, col, row);
                out[col] = Channel(p, image->red_mask) << 16 | Channel(p, image->green_mask) << 8 |
                           Channel(p, image->blue_mask);
            }
        }
    }
    XDestroyImage(image);
    return trueColour;
}

// No image is made here; the first Paint makes it, at the window's size then. The graphics context
// lives as long as the painter, so the display must stay open until the destructor has run.
XScreenPainter::XScreenPainter(Display* display, Window window, Visual* visual, int depth)
    : display_(display), window_(window), visual_(visual), depth_(depth), gc_(XCreateGC(display, window, 0, nullptr)) {
    // Shared memory only works for a server on this machine.
    const char* name = DisplayString(display);
    bool local = name && name[0] == ':';
    useShm_ = local && XShmQueryExtension(display);
}

XScreenPainter::~XScreenPainter() {
    DropImage();
    XFreeGC(display_, gc_);
}

void XScreenPainter::DropImage() {
    if (!image_) return;
    // The screen may be drawn in these very pixels, so it is taken back while they are still
    // mapped.
    TakeScreenBack(ImageWords());
    if (shmAttached_) {
        XShmDetach(display_, &shm_);
        // The server handles the detach, and the puts queued before it, before this side unmaps
        // the memory.
        XSync(display_, False);
        shmdt(shm_.shmaddr);
        shmAttached_ = false;
        image_->data = nullptr;
    }
    XDestroyImage(image_);
    image_ = nullptr;
}

// On success `image_` has memory behind it; on failure it is null. Once shared memory has failed,
// `useShm_` stays off and later images go through the connection.
bool XScreenPainter::MakeImage(int width, int height) {
    DropImage();
    if (useShm_) {
        image_ = XShmCreateImage(display_, visual_, unsigned(depth_), ZPixmap, nullptr, &shm_, unsigned(width),
                                 unsigned(height));
        int id = image_
                     ? shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * std::size_t(height), IPC_CREAT | 0600)
                     : -1;
        // shmat reports failure as the address -1, not as null, so the same value stands for "no
        // memory" when no segment was made.
        void* memory = id >= 0 ? shmat(id, nullptr, 0) : reinterpret_cast<void*>(-1);
        if (id >= 0) shmctl(id, IPC_RMID, nullptr);  // freed once both sides let go, whatever ends this process
        if (memory != reinterpret_cast<void*>(-1)) {
            shm_.shmid = id;
            shm_.shmaddr = image_->data = static_cast<char*>(memory);
            shm_.readOnly = False;
            XErrorHandler previous = XSetErrorHandler(ErrorsIgnored);
            shmAttached_ = XShmAttach(display_, &shm_) != 0;
            XSync(display_, False);
            XSetErrorHandler(previous);
        }
        if (shmAttached_) return true;
        if (memory != reinterpret_cast<void*>(-1)) shmdt(memory);
        if (image_) {
            image_->data = nullptr;
            XDestroyImage(image_);
            image_ = nullptr;
        }
        useShm_ = false;  // the server cannot take it: through the connection from now on
    }
    image_ = XCreateImage(display_, visual_, unsigned(depth_), ZPixmap, 0, nullptr, unsigned(width), unsigned(height),
                          32, 0);
    if (!image_) return false;
    // The image owns this block: XDestroyImage frees it together with the structure, hence malloc.
    image_->data = static_cast<char*>(std::malloc(std::size_t(image_->bytes_per_line) * std::size_t(height)));
    if (image_->data) return true;
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
}

bool XScreenPainter::PixelForPixel() const {
    return image_->width == ScreenWidth() && image_->height == ScreenHeight() && IsXrgbWords(image_);
}

void XScreenPainter::FillImage() {
    const int screenWidth = ScreenWidth(), screenHeight = ScreenHeight();
    const int width = image_->width, height = image_->height;
    if (PixelForPixel()) {
        CopyScreenXrgb(reinterpret_cast<std::uint32_t*>(image_->data), std::size_t(image_->bytes_per_line));
        return;
    }
    screen_.resize(std::size_t(screenWidth) * std::size_t(screenHeight));
    CopyScreenXrgb(screen_.data(), std::size_t(screenWidth) * 4);
    for (int y = 0; y < height; ++y) {
        // Scaling takes the nearest source pixel by whole-number division: with a screen 640 wide
        // in a window 1280 wide, columns 2 and 3 both read column 1. The result stays below the
        // screen's size because y and x stay below the image's.
        const std::uint32_t* in = screen_.data() + std::size_t(y * screenHeight / height) * std::size_t(screenWidth);
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = in[x * screenWidth / width];
            if (IsXrgbWords(image_)) {
                reinterpret_cast<std::uint32_t*>(image_->data + y * image_->bytes_per_line)[x] = c;
            } else {
                XPutPixel(image_, x, y,
                          Place(c >> 16 & 0xFF, image_->red_mask) | Place(c >> 8 & 0xFF, image_->green_mask) |
                              Place(c & 0xFF, image_->blue_mask));
            }
        }
    }
}

// `rect` serves as both screen and image coordinates, which holds only while PixelForPixel does.
// Empty rectangles are skipped, but nothing is clipped here.
void XScreenPainter::PaintRect(const RECT& rect, bool copy) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    char* row = image_->data + std::size_t(image_->bytes_per_line) * std::size_t(rect.top);
    if (copy)
        CopyScreenRectXrgb(rect, reinterpret_cast<std::uint32_t*>(row) + rect.left,
                           std::size_t(image_->bytes_per_line));
    PutImage(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void XScreenPainter::PutImage(int x, int y, int width, int height) {
    if (shmAttached_) {
        XShmPutImage(display_, window_, gc_, image_, x, y, x, y, unsigned(width), unsigned(height), False);
    } else {
        XPutImage(display_, window_, gc_, image_, x, y, x, y, unsigned(width), unsigned(height));
    }
}

std::uint32_t* XScreenPainter::ImageWords() const { return reinterpret_cast<std::uint32_t*>(image_->data); }

// Where the image shows the screen pixel for pixel the screen is drawn in
// the image itself; what it already showed needs no copy then.
bool XScreenPainter::DrawScreenInImage() {
    // True only when the screen has just moved into the image, which tells Paint to send all of
    // it. False also covers a screen already drawn there, so Paint asks ScreenDrawnInto
    // separately.
    if (ScreenDrawnInto(ImageWords())) return false;
    return PixelForPixel() &&
           DrawScreenInto(ImageWords(), image_->width, image_->height, std::size_t(image_->bytes_per_line));
}

bool XScreenPainter::Paint(int windowWidth, int windowHeight, const std::vector<RECT>& changed) {
    if (windowWidth <= 0 || windowHeight <= 0) return false;
    bool fresh = !image_ || image_->width != windowWidth || image_->height != windowHeight;
    if (fresh && !MakeImage(windowWidth, windowHeight)) return false;
    // DrawScreenInImage stands first because `||` would skip it for a fresh image, just when the
    // screen has to be moved into the new memory.
    bool whole = DrawScreenInImage() || fresh;
    bool drawnInImage = ScreenDrawnInto(ImageWords());
    // A scaled image is always refilled and sent whole, since `changed` is in screen coordinates
    // and does not fit it.
    if (whole || !PixelForPixel()) {
        if (!drawnInImage) FillImage();
        PutImage(0, 0, windowWidth, windowHeight);
    } else {
        for (const RECT& rect : changed) PaintRect(rect, !drawnInImage);
    }
    XSync(display_, False);  // the image is free to be drawn in again once the server has it
    return true;
}

}  // namespace platform::host
