// Reading PNG files back as XRGB pixels, for tests and tools that check
// snapshots.
#include <png.h>

#include <cstring>

#include "platform/host_screen.h"

namespace platform {

bool ReadPngXrgb(const char* path, int* width, int* height, std::vector<std::uint32_t>* pixels) {
    if (!path || !width || !height || !pixels) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words on a little-endian machine
    std::vector<std::uint32_t> words(std::size_t(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, words.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    for (std::uint32_t& w : words) w &= 0x00FFFFFF;
    *width = int(image.width);
    *height = int(image.height);
    *pixels = std::move(words);
    return true;
}

}  // namespace platform
