#include "settings.h"

#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "string_buffers.h"

struct SaverSettings SaverSettings;
HBRUSH BackgroundBrush;

namespace {

constexpr INT16 kCurrentImageCapacity = sizeof(SaverSettings::currentImage);
constexpr INT16 kCurrentDirectoryCapacity = sizeof(SaverSettings::currentDirectory);

UINT ReadInt(LPCSTR key, INT16 fallback) { return GetPrivateProfileInt(SettingsSection, key, fallback, SettingsFile); }

void ReadText(LPCSTR key, LPSTR buffer, INT16 capacity) {
    GetPrivateProfileString(SettingsSection, key, "", buffer, capacity, SettingsFile);
}

// Two thirds of a screen size, in 16-bit signed arithmetic.
INT16 TwoThirds(INT16 size) { return static_cast<INT16>(static_cast<INT16>(size * 2) / 3); }

void ReadKeys() {
    struct SaverSettings& s = SaverSettings;
    s.pwProtected = ReadInt(PWProtectedKey, 0);
    s.isMultipleFiles = ReadInt(kIsMultipleFilesKey, 0);
    s.moveType = ReadInt(kMoveTypeKey, kMoveFloat);
    s.changeImage = ReadInt(kChangeImageKey, kChangeAfterElapsedTime);
    ReadText(kCurrentImageKey, s.currentImage, kCurrentImageCapacity);
    ReadText(kCurrentDirectoryKey, s.currentDirectory, kCurrentDirectoryCapacity);
    s.pauseTime = ReadInt(kPauseTimeKey, 1);
    s.changeTime = ReadInt(kChangeTimeKey, 12);
    s.intro = ReadInt(kIntroKey, 1);
    s.step = ReadInt(kStepKey, 1);
    s.stretchToMax = ReadInt(kStretchToMaxKey, 0);
    s.progressive = ReadInt(kProgressiveKey, 1);
    s.xMax = ReadInt(kXMaxKey, 0);
    s.yMax = ReadInt(kYMaxKey, 0);
}

void RemakeBackgroundBrush() {
    if (BackgroundBrush) DeleteObject(BackgroundBrush);
    BackgroundBrush = CreateSolidBrush(RGB(0, 0, 0));
    SaverSettings.backgroundBrush = BackgroundBrush;
}

// A limit edited by hand beyond what the parameters dialog stores: larger
// than the screen counts as the screen's size, negative as 0; 0 is derived.
INT16 MaximumBoxSide(INT16 stored, INT16 screenSize) {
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
    ReadKeys();
    RemakeBackgroundBrush();
    DeriveMaximumBox();
}

void RederiveMaximumBox() {
    SaverSettings.xMax = ReadInt(kXMaxKey, 0);
    SaverSettings.yMax = ReadInt(kYMaxKey, 0);
    DeriveMaximumBox();
}

void WriteSetting(LPCSTR section, LPCSTR key, WORD value) {
    char text[40];
    wsprintf(text, "%u", value);
    WritePrivateProfileString(section, key, text, SettingsFile);
}
