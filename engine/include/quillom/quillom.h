// The image engine's interface: the settings record it reads and its entry points.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/types.h"

// A handle kept at any byte offset of a packed record: two bytes, low first,
// with no alignment of its own, so the record may place it at an odd offset.
template <class H>
struct PackedHandle {
    BYTE bytes[2];

    PackedHandle& operator=(H handle) {
        bytes[0] = LOBYTE(handle.value);
        bytes[1] = LOBYTE(static_cast<WORD>(handle.value >> 8));
        return *this;
    }
    operator H() const { return H(static_cast<WORD>(bytes[0] | (bytes[1] << 8))); }  // NOLINT
    friend bool operator==(const PackedHandle& a, H b) { return H(a) == b; }
};

// The saver's settings record, handed to the engine by pointer. Its layout is
// fixed byte for byte because it crosses the library boundary.
#pragma pack(push, 1)
struct SaverSettings {
    INT16 pwProtected;
    INT16 isMultipleFiles;
    INT16 moveType;
    INT16 changeImage;
    WORD pauseTime;
    WORD changeTime;
    INT16 intro;
    INT16 reserved1;
    char currentImage[20];
    char currentDirectory[240];
    INT16 step;
    BYTE reserved2[255];
    INT16 stretchToMax;
    INT16 progressive;
    INT16 xMax;
    INT16 yMax;
    INT16 displayWidth;
    INT16 displayHeight;
    BYTE extensionTag[6];  // 0 in a record without an extension (see below)
    char imagePath[128];
    PackedHandle<HBRUSH> backgroundBrush;
};
#pragma pack(pop)

static_assert(sizeof(SaverSettings) == 681);
static_assert(offsetof(SaverSettings, pwProtected) == 0);
static_assert(offsetof(SaverSettings, isMultipleFiles) == 2);
static_assert(offsetof(SaverSettings, moveType) == 4);
static_assert(offsetof(SaverSettings, changeImage) == 6);
static_assert(offsetof(SaverSettings, pauseTime) == 8);
static_assert(offsetof(SaverSettings, changeTime) == 10);
static_assert(offsetof(SaverSettings, intro) == 12);
static_assert(offsetof(SaverSettings, reserved1) == 14);
static_assert(offsetof(SaverSettings, currentImage) == 16);
static_assert(offsetof(SaverSettings, currentDirectory) == 36);
static_assert(offsetof(SaverSettings, step) == 276);
static_assert(offsetof(SaverSettings, reserved2) == 278);
static_assert(offsetof(SaverSettings, stretchToMax) == 533);
static_assert(offsetof(SaverSettings, progressive) == 535);
static_assert(offsetof(SaverSettings, xMax) == 537);
static_assert(offsetof(SaverSettings, yMax) == 539);
static_assert(offsetof(SaverSettings, displayWidth) == 541);
static_assert(offsetof(SaverSettings, displayHeight) == 543);
static_assert(offsetof(SaverSettings, extensionTag) == 545);
static_assert(offsetof(SaverSettings, imagePath) == 551);
static_assert(offsetof(SaverSettings, backgroundBrush) == 679);

// What the record's fixed fields cannot hold: names and paths of any length
// the file system allows, and the options added since. The saver keeps it
// right after its record and marks the record's extensionTag (the reserved
// bytes before imagePath, 0 in a bare record) with kExtensionTag; INITJPEG
// reads it only then. The fixed fields keep their meaning: currentImage,
// currentDirectory and imagePath hold the same texts when they fit.
inline constexpr std::size_t kLongNameBytes = 4096;  // "Current Image": a name, or a path below the directory
inline constexpr std::size_t kLongDirectoryBytes = 4096;
inline constexpr std::size_t kLongPathBytes = kLongDirectoryBytes + kLongNameBytes;
inline constexpr BYTE kExtensionTag[6] = {'Q', 'X', 'T', '1', 0xA5, 0x5A};

#pragma pack(push, 1)
struct SaverSettingsExtension {
    char currentImage[kLongNameBytes];           // "Current Image", whole
    char currentDirectory[kLongDirectoryBytes];  // "Current Directory", whole
    char imagePath[kLongPathBytes];              // the full path of the picture; read by the engine
    INT16 includeSubfolders;                     // "Include Subfolders"
    INT16 shuffle;                               // "Shuffle"
    INT16 exifOrientation;                       // "Exif Orientation"; read by the engine
    INT16 banner;                                // "Banner"; read by the engine
};

struct SaverSettingsWithExtension {
    SaverSettings settings;
    SaverSettingsExtension extension;
};
#pragma pack(pop)

static_assert(offsetof(SaverSettingsWithExtension, extension) == sizeof(SaverSettings));

// The extension that follows a record marked with kExtensionTag; null for a
// bare record.
inline const SaverSettingsExtension* ExtensionOf(const SaverSettings* settings) {
    if (std::memcmp(settings->extensionTag, kExtensionTag, sizeof kExtensionTag) != 0) return nullptr;
    return &reinterpret_cast<const SaverSettingsWithExtension*>(settings)->extension;
}

// Move types.
inline constexpr INT16 kMoveFloat = 2;
inline constexpr INT16 kMoveRandomPositions = 3;
inline constexpr INT16 kMoveParade = 4;

// Status message kinds of DISPLAYMESSAGE.
inline constexpr WORD kMessageLoading = 0;
inline constexpr WORD kMessageNoImage = 1;
inline constexpr WORD kMessageLoadFailed = 2;

// Entry points, exported by the library under these names (ordinals 1 to 10
// and 12). The saver calls them on its one thread; a load dispatches the
// saver's messages from inside INITJPEG, so the others may run during it.
extern "C" {
// Library exit: deletes the off-screen copy, through _WEP; returns 1.
WORD WEP(WORD exitCode);
// Frees the DIB block, the palette, the off-screen copy and the memory context; returns 0.
WORD DOCLEANUP(HWND window);
// Makes the DIB block and the memory context, notes the screen's colour mode, seeds the generator; returns 0.
WORD DOSTARTUP(HWND window);
// Copies the settings, and the extension of a record that carries one (keeping no pointer), and loads the
// picture they name; 1 loaded, 0 failed (told on stderr with the path and the reason).
WORD INITJPEG(HWND window, SaverSettings* settings);
// The paint handler: paints the finished picture (or a forced preview) and refreshes its off-screen copy.
void PAINTDIB(HWND window);
// One motion step of the shown picture; 1 after a step, 0 refused while a load runs.
WORD MOVETHEWINDOW(HWND window);
// 1: the saver may close now; 0 during a load, which then stops and posts WM_CLOSE itself.
WORD REQUESTTOQUIT(HWND window);
// 1 while the load passes run, else 0.
WORD ISIMAGELOADING();
// The library's own exit routine, called by WEP; returns 1.
WORD _WEP(WORD exitCode);
// Draws the status text of `kind` (kMessage...), with `name` for kinds 0 and 2, centred; returns 1.
WORD DISPLAYMESSAGE(HWND window, WORD kind, const char* name);
// Does nothing (the saver never calls it); returns 1.
WORD READJPEGIMAGE(WORD value);
}
