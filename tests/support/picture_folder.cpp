#include "picture_folder.h"

#include <sys/stat.h>

#include <cctype>

#include "jpeg_fixtures.h"
#include "platform/runtime.h"
#include "temp_dir.h"

namespace testing_support {

namespace {

// JPEG and the 8-bit screen's palette keep a solid colour within this.
constexpr int kColourTolerance = 48;
// A picture counts as shown when this share of its pixels is on the screen.
constexpr double kShownShare = 0.5;
constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 48;

}  // namespace

PictureFolder::PictureFolder(std::string path) : path_(std::move(path)) { mkdir(path_.c_str(), 0700); }

void PictureFolder::Add(const std::string& name, std::uint32_t colour, bool progressive) {
    JpegSpec desc;
    desc.width = kPictureWidth;
    desc.height = kPictureHeight;
    desc.progressive = progressive;
    desc.pixel = [colour](int, int) {
        return Rgb{std::uint8_t(colour >> 16), std::uint8_t(colour >> 8), std::uint8_t(colour)};
    };
    WriteJpeg(file(name), desc);
    colours_.emplace_back(name, colour);
}

void PictureFolder::AddBroken(const std::string& name) {
    // (A cut-off JPEG would load: the decoder fills the missing rows and only warns.)
    WriteFile(file(name), "this is not a picture\n");
}

namespace {

// What "Current Image" holds unchanged: no line break, no blank at either end.
bool HeldBySettingsFile(const std::string& name) {
    const std::string blanks = " \t\x1A";
    return name.find_first_of("\r\n") == std::string::npos && !name.empty() &&
           blanks.find(name.front()) == std::string::npos && blanks.find(name.back()) == std::string::npos;
}

bool IsJpegFileName(const std::string& name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    std::string extension = name.substr(dot);
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".jpg" || extension == ".jpeg" || extension == ".jpe";
}

}  // namespace

std::vector<std::string> PictureFolder::Listed() const {
    std::vector<std::string> names;
    std::string pattern = path_ + "/*";
    rtl::find_t entry;
    for (unsigned r = rtl::dos_findfirst(pattern.c_str(), rtl::A_NORMAL, &entry); r == 0; r = rtl::dos_findnext(&entry))
        if (IsJpegFileName(entry.name) && HeldBySettingsFile(entry.name)) names.emplace_back(entry.name);
    return names;
}

std::string PictureFolder::Covering(const Picture& screen) const {
    const int needed = int(kShownShare * kPictureWidth * kPictureHeight);
    std::string best;
    int bestCount = needed - 1;
    for (const auto& [name, colour] : colours_) {
        int count = CountPixelsNear(screen, colour, kColourTolerance);
        if (count > bestCount) best = name, bestCount = count;
    }
    return best;
}

}  // namespace testing_support
