/*
 * Fills one shared record from the settings file and keeps it usable by the window, the dialogs
 * and the engine. A load reads the keys, remakes the brush and then turns the stored limits into
 * real sizes, in that order, since the last step works on what the first one read. Image and
 * directory names pass through setters that update both copies together.
 */
#include "settings.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "string_buffers.h"

namespace {

SaverSettingsWithExtension SaverRecords;

// Copies as much of `text` as a field of `capacity` bytes holds (the cut the
// classic record makes).
void CopyCut(LPSTR field, std::size_t capacity, LPCSTR text) {
    std::size_t length = std::min(std::strlen(text), capacity - 1);
    // The source may be the destination field itself, as when ReadKeys passes e.currentImage to
    // SetCurrentImage, so the copy must allow overlap.
    std::memmove(field, text, length);
    field[length] = '\0';
}

}  // namespace

// The variable hides the type of the same name, so the type needs the struct keyword from here on.
struct SaverSettings& SaverSettings = SaverRecords.settings;
SaverSettingsExtension& SaverExtension = SaverRecords.extension;
HBRUSH BackgroundBrush;

namespace {

UINT ReadInt(LPCSTR key, INT16 fallback) { return GetPrivateProfileInt(SettingsSection, key, fallback, SettingsFile); }

void ReadText(LPCSTR key, LPSTR buffer, INT16 capacity) {
    GetPrivateProfileString(SettingsSection, key, "", buffer, capacity, SettingsFile);
}

// Two thirds of a screen size, in 16-bit signed arithmetic.
INT16 TwoThirds(INT16 size) { return static_cast<INT16>(static_cast<INT16>(size * 2) / 3); }

void ReadKeys() {
    struct SaverSettings& s = SaverSettings;
    SaverSettingsExtension& e = SaverExtension;
    s.pwProtected = ReadInt(PWProtectedKey, 0);
    s.isMultipleFiles = ReadInt(kIsMultipleFilesKey, 0);
    s.moveType = ReadInt(kMoveTypeKey, kMoveFloat);
    s.changeImage = ReadInt(kChangeImageKey, kChangeAfterElapsedTime);
    ReadText(kCurrentImageKey, e.currentImage, INT16(sizeof e.currentImage));
    // The text was read into the extension only; this call brings the record's shorter field into
    // line.
    SetCurrentImage(e.currentImage);
    ReadText(kCurrentDirectoryKey, e.currentDirectory, INT16(sizeof e.currentDirectory));
    SetCurrentDirectory(e.currentDirectory);
    s.pauseTime = ReadInt(kPauseTimeKey, 1);
    s.changeTime = ReadInt(kChangeTimeKey, 12);
    s.intro = ReadInt(kIntroKey, 1);
    s.step = ReadInt(kStepKey, 1);
    s.stretchToMax = ReadInt(kStretchToMaxKey, 0);
    s.progressive = ReadInt(kProgressiveKey, 1);
    s.xMax = ReadInt(kXMaxKey, 0);
    s.yMax = ReadInt(kYMaxKey, 0);
    e.includeSubfolders = ReadInt(kIncludeSubfoldersKey, 0);
    e.shuffle = ReadInt(kShuffleKey, 0);
    e.exifOrientation = ReadInt(kExifOrientationKey, 0);
    e.banner = ReadInt(kBannerKey, 1);
}

void RemakeBackgroundBrush() {
    // A repeated load would otherwise leak the previous brush. The record's copy of the handle is
    // replaced below, as the old one is dead.
    if (BackgroundBrush) DeleteObject(BackgroundBrush);
    BackgroundBrush = CreateSolidBrush(RGB(0, 0, 0));
    SaverSettings.backgroundBrush = BackgroundBrush;
}

// A limit edited by hand beyond what the parameters dialog stores: larger
// than the screen counts as the screen's size, negative as 0; 0 is derived.
INT16 MaximumBoxSide(INT16 stored, INT16 screenSize) {
    // On a screen side of 1024, a stored -5 or 0 gives 682, 2000 gives 1024 and 500 stays 500.
    if (stored < 0) stored = 0;
    if (stored > screenSize) return screenSize;
    return stored == 0 ? TwoThirds(screenSize) : stored;
}

void DeriveMaximumBox() {
    SaverSettings.xMax = MaximumBoxSide(SaverSettings.xMax, GetSystemMetrics(SM_CXSCREEN));
    SaverSettings.yMax = MaximumBoxSide(SaverSettings.yMax, GetSystemMetrics(SM_CYSCREEN));
}

}  // namespace

void LoadSettings() {
    std::memcpy(SaverSettings.extensionTag, kExtensionTag, sizeof kExtensionTag);
    ReadKeys();
    RemakeBackgroundBrush();
    DeriveMaximumBox();
}

// Goes back to the file because the record holds derived sizes: a 682 derived from 1024 would pass
// for a user's limit and stay 682 on a side of 1536, where 1024 is due.
void RederiveMaximumBox() {
    SaverSettings.xMax = ReadInt(kXMaxKey, 0);
    SaverSettings.yMax = ReadInt(kYMaxKey, 0);
    DeriveMaximumBox();
}

void SetCurrentImage(LPCSTR name) {
    CopyCut(SaverExtension.currentImage, sizeof SaverExtension.currentImage, name);
    CopyCut(SaverSettings.currentImage, sizeof SaverSettings.currentImage, name);
}

void SetCurrentDirectory(LPCSTR directory) {
    CopyCut(SaverExtension.currentDirectory, sizeof SaverExtension.currentDirectory, directory);
    CopyCut(SaverSettings.currentDirectory, sizeof SaverSettings.currentDirectory, directory);
}

BOOL WriteSetting(LPCSTR section, LPCSTR key, WORD value) {
    // Ample room: a WORD has at most five digits.
    char text[40];
    wsprintf(text, "%u", value);
    return WritePrivateProfileString(section, key, text, SettingsFile);
}
