// The saver's settings: the record handed to the engine, the background brush
// and the store in control.ini (section SettingsSection, file SettingsFile).
#pragma once

#include "platform/types.h"
#include "quillom/quillom.h"

// The one settings record, and right after it its extension (whole names and
// paths, the options added since); both live as long as the program.
extern struct SaverSettings& SaverSettings;
extern SaverSettingsExtension& SaverExtension;
// The solid black brush the saver window fills with; the record's
// backgroundBrush holds the same handle. 0 when none is held.
extern HBRUSH BackgroundBrush;

// Key names of the settings section ("PWProtected" comes from string 1000,
// PWProtectedKey).
inline constexpr char kIsMultipleFilesKey[] = "IsMultipleFiles";
inline constexpr char kMoveTypeKey[] = "Move Type";
inline constexpr char kChangeImageKey[] = "Change Image";
inline constexpr char kCurrentImageKey[] = "Current Image";
inline constexpr char kCurrentDirectoryKey[] = "Current Directory";
inline constexpr char kPauseTimeKey[] = "Pause Time";
inline constexpr char kChangeTimeKey[] = "Change Time";
inline constexpr char kIntroKey[] = "Intro";
inline constexpr char kStepKey[] = "Step";
inline constexpr char kStretchToMaxKey[] = "SretchToMax";  // spelt so in every settings file
inline constexpr char kProgressiveKey[] = "Progressive";
inline constexpr char kXMaxKey[] = "XMax";
inline constexpr char kYMaxKey[] = "YMax";
// Options beyond the classic saver, read after the classic keys; each is off
// when missing but "Banner", which is on.
inline constexpr char kIncludeSubfoldersKey[] = "Include Subfolders";
inline constexpr char kShuffleKey[] = "Shuffle";
inline constexpr char kExifOrientationKey[] = "Exif Orientation";
inline constexpr char kBannerKey[] = "Banner";

// Change Image values.
inline constexpr INT16 kChangeAfterElapsedTime = 1;
inline constexpr INT16 kChangeEachInstance = 2;
// Accepted from the file: the run loop then changes the image neither way.
inline constexpr INT16 kChangeNeither = 3;

// Reads every key into SaverSettings and its extension (marking the record as
// one that has it), remakes the background brush and derives xMax and yMax
// (two thirds of the screen) when they are 0 or negative; one larger than the
// screen counts as the screen's size. Needs SettingsSection, SettingsFile and
// PWProtectedKey loaded.
void LoadSettings();

// "Current Image" and "Current Directory": whole in the extension, and in the
// record's fixed fields as much as they hold.
void SetCurrentImage(LPCSTR name);
void SetCurrentDirectory(LPCSTR directory);

// Reads "XMax" and "YMax" again and derives them from the screen's present
// size when they are 0 (the screen changed size).
void RederiveMaximumBox();

// Writes one integer setting to SettingsFile as unsigned decimal text; FALSE
// when the file could not be written.
BOOL WriteSetting(LPCSTR section, LPCSTR key, WORD value);
