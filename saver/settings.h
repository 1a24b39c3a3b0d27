// The saver's settings: the record handed to the engine, the background brush
// and the store in control.ini (section SettingsSection, file SettingsFile).
#pragma once

#include "platform/types.h"
#include "quillom/quillom.h"

// The one settings record; it lives as long as the program.
extern struct SaverSettings SaverSettings;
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

// Change Image values.
inline constexpr INT16 kChangeAfterElapsedTime = 1;
inline constexpr INT16 kChangeEachInstance = 2;

// Reads every key into SaverSettings, remakes the background brush and
// derives xMax and yMax (two thirds of the screen) when they are 0 or
// negative; one larger than the screen counts as the screen's size. Needs
// SettingsSection, SettingsFile and PWProtectedKey loaded.
void LoadSettings();

// Reads "XMax" and "YMax" again and derives them from the screen's present
// size when they are 0 (the screen changed size).
void RederiveMaximumBox();

// Writes one integer setting to SettingsFile as unsigned decimal text.
void WriteSetting(LPCSTR section, LPCSTR key, WORD value);
