#include "rotation.h"

#include "entry.h"
#include "image_path.h"
#include "intro.h"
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

// A search through the JPEG files of one directory that lists only the
// entries whose name and full path fit the settings record and whose name
// the settings file holds unchanged.
class JpegFileSearch {
public:
    explicit JpegFileSearch(LPCSTR directory) : directory_(directory) {
        char pattern[kSearchPatternSize];
        found_ = BuildSearchPattern(directory, pattern) && rtl::dos_findfirst(pattern, rtl::A_NORMAL, &entry_) == 0;
        PassOverUnfitEntries();
    }
    ~JpegFileSearch() {
        // A search that ran out has ended by itself.
        if (found_) rtl::dos_findclose(&entry_);
    }
    JpegFileSearch(const JpegFileSearch&) = delete;
    JpegFileSearch& operator=(const JpegFileSearch&) = delete;

    bool Found() const { return found_; }
    LPCSTR Name() const { return entry_.name; }
    bool Next() {
        Advance();
        PassOverUnfitEntries();
        return found_;
    }

private:
    void Advance() { found_ = rtl::dos_findnext(&entry_) == 0; }
    void PassOverUnfitEntries() {
        while (found_ && !(ImageNameFits(directory_, entry_.name) && SettingsFileHoldsName(entry_.name))) Advance();
    }

    LPCSTR directory_;
    rtl::find_t entry_;
    bool found_ = false;
};

// The name of the entry after `current` in `directory`, or of the first entry
// when `current` is the last or not there; false when the directory has none.
bool FindNameAfter(LPCSTR directory, LPCSTR current, char (&chosen)[kImageNameSize]) {
    {
        JpegFileSearch search(directory);
        while (search.Found() && lstrcmp(search.Name(), current) != 0) search.Next();
        if (search.Found() && search.Next()) {
            lstrcpy(chosen, search.Name());
            return true;
        }
    }
    JpegFileSearch restart(directory);
    if (!restart.Found()) return false;
    lstrcpy(chosen, restart.Name());
    return true;
}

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
    char chosen[kImageNameSize];
    if (!FindNameAfter(SaverSettings.currentDirectory, SaverSettings.currentImage, chosen)) return 0;
    lstrcpy(SaverSettings.currentImage, chosen);
    return 1;
}

void StoreCurrentImage() {
    // A settings file that cannot be written keeps its old name; the walk
    // then goes on from the name held in memory for the rest of the run.
    WritePrivateProfileString(SettingsSection, kCurrentImageKey, SaverSettings.currentImage, SettingsFile);
}

void ScheduleRetryAfterFailure() {
    WORD period = WORD(EffectiveChangeTime() * kSecondsPerMinute);
    WORD back = WORD(period - kRetryDelaySeconds);
    LastChangeTime -= back;
}

LoadOutcome LoadCurrentImage() {
    BOOL pathFits = JoinImagePath(SaverSettings.currentDirectory, SaverSettings.currentImage, SaverSettings.imagePath);
    if (SaverSettings.currentImage[0] == '\0') {
        DISPLAYMESSAGE(SaverWindow, kMessageNoImage, nullptr);
        return LoadOutcome::NoImage;
    }
    DISPLAYMESSAGE(SaverWindow, kMessageLoading, SaverSettings.currentImage);
    LoadInProgress = 1;
    if (pathFits && INITJPEG(SaverWindow, &SaverSettings)) {
        ImageShown = 1;
        return LoadOutcome::Loaded;
    }
    ImageShown = 0;
    DISPLAYMESSAGE(SaverWindow, kMessageLoadFailed, SaverSettings.currentImage);
    if (SaverSettings.isMultipleFiles) ScheduleRetryAfterFailure();
    return LoadOutcome::Failed;
}
