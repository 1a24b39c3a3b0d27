/*
 * Finds a readable font file for a family and weight by probing fixed directories. FontFileFor
 * tries the wanted family and then Sans, and for each goes through the preferred typefaces in
 * table order. A bold request can be answered with a regular file, in which case the caller is
 * told to thicken the glyphs itself.
 */
#include "gdi/font_files.h"

#include <unistd.h>

#include <span>

namespace platform::gdi {
namespace {

constexpr const char* kDirectories[] = {
    "/usr/share/fonts/truetype/liberation",
    "/usr/share/fonts/truetype/liberation2",
    "/usr/share/fonts/truetype/dejavu",
};

struct FaceFiles {
    const char* regular;
    const char* bold;
};

// Liberation's faces keep the widths of the classic faces best; DejaVu is
// the fallback.
constexpr FaceFiles kSans[] = {{"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"},
                               {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}};
constexpr FaceFiles kSerif[] = {{"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf"},
                                {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"}};
constexpr FaceFiles kMono[] = {{"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf"},
                               {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"}};

std::span<const FaceFiles> FilesOf(FontFamily family) {
    switch (family) {
        case FontFamily::Serif:
            return kSerif;
        case FontFamily::Mono:
            return kMono;
        case FontFamily::Sans:
            break;
    }
    return kSans;
}

// A file that exists but cannot be read counts as missing.
std::string Installed(const char* name) {
    for (const char* directory : kDirectories) {
        std::string path = std::string(directory) + "/" + name;
        if (access(path.c_str(), R_OK) == 0) return path;
    }
    return {};
}

// The typeface outranks the directory: the first entry is sought in every directory before the
// second is considered.
std::string FirstInstalled(FontFamily family, bool bold) {
    for (const FaceFiles& files : FilesOf(family)) {
        std::string path = Installed(bold ? files.bold : files.regular);
        if (!path.empty()) return path;
    }
    return {};
}

}  // namespace

std::string FontFileFor(FontFamily family, bool bold, bool* synthesizeBold) {
    *synthesizeBold = false;
    // Family matters more than weight: if a bold Serif has only a regular file, that file is
    // returned with the flag set, before any bold Sans is looked for.
    for (FontFamily f : {family, FontFamily::Sans}) {
        if (std::string path = FirstInstalled(f, bold); !path.empty()) return path;
        if (bold) {
            if (std::string path = FirstInstalled(f, false); !path.empty()) {
                *synthesizeBold = true;
                return path;
            }
        }
    }
    return {};
}

}  // namespace platform::gdi
