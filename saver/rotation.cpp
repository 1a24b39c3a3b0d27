#include "rotation.h"

#include "entry.h"
#include "image_path.h"
#include "intro.h"
#include "next_picture.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "platform/window.h"
#include "quillom/quillom.h"
#include "screensaver_proc.h"
#include "settings.h"
#include "string_buffers.h"

namespace {

constexpr double kMinutesPerSecond = 1.0 / 60.0;
constexpr WORD kSecondsPerMinute = 60;
// A file that cannot be loaded is skipped this many seconds after its attempt
// began.
constexpr WORD kRetryDelaySeconds = 10;

void PlayIntroOnSaverWindow() {
    HDC dc = GetDC(SaverWindow);
    ScreenSplitIntro(dc);
    ReleaseDC(SaverWindow, dc);
}

}  // namespace

WORD EffectiveChangeTime() { return SaverSettings.changeTime != 0 ? SaverSettings.changeTime : WORD(1); }

bool RotationDue(rtl::time_t32 now) {
    double elapsed = rtl::difftime(now, LastChangeTime);
    return elapsed * kMinutesPerSecond >= double(EffectiveChangeTime());
}

void RunRotationTest() {
    rtl::time_t32 now = rtl::time(nullptr);
    if (!RotationDue(now)) return;
    // Never a second load inside a running one: the next tick tries again.
    if (ISIMAGELOADING()) return;
    LastChangeTime = now;
    RotateImage();
}

void RotateImage() {
    ImageShown = 0;
    if (SaverSettings.intro) PlayIntroOnSaverWindow();
    NextImageFile();
    LoadCurrentImage();
    LoadInProgress = 0;
    StoreCurrentImage();
}

WORD NextImageFile() {
    std::optional<std::string> chosen = ChooseNextPicture(SaverExtension);
    if (!chosen) return 0;
    SetCurrentImage(chosen->c_str());
    return 1;
}

void StoreCurrentImage() {
    // A settings file that cannot be written keeps its old name; the walk
    // then goes on from the name held in memory for the rest of the run.
    WritePrivateProfileString(SettingsSection, kCurrentImageKey, SaverExtension.currentImage, SettingsFile);
}

void ScheduleRetryAfterFailure() {
    WORD period = WORD(EffectiveChangeTime() * kSecondsPerMinute);
    WORD back = WORD(period - kRetryDelaySeconds);
    LastChangeTime -= back;
}

LoadOutcome LoadCurrentImage() {
    JoinImagePath(SaverExtension.currentDirectory, SaverExtension.currentImage, SaverExtension.imagePath);
    CopyIntoRecordPath(SaverExtension.imagePath, SaverSettings.imagePath);
    const char* name = SaverExtension.currentImage;
    if (name[0] == '\0') {
        DISPLAYMESSAGE(SaverWindow, kMessageNoImage, nullptr);
        return LoadOutcome::NoImage;
    }
    DISPLAYMESSAGE(SaverWindow, kMessageLoading, name);
    LoadInProgress = 1;
    if (INITJPEG(SaverWindow, &SaverSettings)) {
        ImageShown = 1;
        return LoadOutcome::Loaded;
    }
    ImageShown = 0;
    DISPLAYMESSAGE(SaverWindow, kMessageLoadFailed, name);
    if (SaverSettings.isMultipleFiles) ScheduleRetryAfterFailure();
    return LoadOutcome::Failed;
}
