// PNG snapshots of the screen: RGB, the 8-bit screen through the system
// palette. Written to a temporary file and renamed, so a failed write leaves
// nothing behind and never a half file.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/host_screen.h"

namespace platform {
namespace {

// RGB rows of what `rect` of the screen shows.
std::vector<png_byte> ScreenRgb(const RECT& rect, int width, int height) {
    std::vector<std::uint32_t> xrgb(std::size_t(width) * std::size_t(height));
    CopyScreenRectXrgb(rect, xrgb.data(), std::size_t(width) * 4);
    std::vector<png_byte> rgb(xrgb.size() * 3);
    for (std::size_t i = 0; i < xrgb.size(); ++i) {
        rgb[3 * i] = png_byte(xrgb[i] >> 16);
        rgb[3 * i + 1] = png_byte(xrgb[i] >> 8);
        rgb[3 * i + 2] = png_byte(xrgb[i]);
    }
    return rgb;
}

// The one function that holds libpng's setjmp: nothing with a destructor
// lives between it and the library calls.
bool EncodePng(std::FILE* file, png_bytep* rows, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WriteRgbPng(const std::string& path, std::vector<png_byte>& rgb, int width, int height) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) rows[std::size_t(y)] = rgb.data() + std::size_t(y) * std::size_t(width) * 3;
    const bool encoded = EncodePng(file, rows.data(), width, height);
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    return encoded && flushed && closed;
}

}  // namespace

bool WriteScreenPng(const char* path) {
    return WriteScreenRectPng(path, {0, 0, INT16(ScreenWidth()), INT16(ScreenHeight())});
}

bool WriteScreenRectPng(const char* path, const RECT& rect) {
    if (!path || !*path) return false;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return false;
    std::vector<png_byte> rgb = ScreenRgb(rect, width, height);
    const std::string temporary = std::string(path) + ".part";
    if (!WriteRgbPng(temporary, rgb, width, height) || std::rename(temporary.c_str(), path) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
