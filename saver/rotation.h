// The walk through the JPEG files of the picture directory: the timer test,
// the change of picture during a run, the choice of the next file, and the
// load step that the first erase and a rotation share.
#pragma once

#include "platform/runtime.h"
#include "platform/types.h"

// Minutes between two changes; a hand-edited 0 counts as 1, so that no tick
// dispatched during a rotation starts another rotation.
WORD EffectiveChangeTime();

// Whether "Change Time" minutes have passed between LastChangeTime and `now`.
bool RotationDue(rtl::time_t32 now);

// Run on every tick while rotation after elapsed time is on: when a change is
// due and no load runs, restarts the rotation clock and calls RotateImage.
void RunRotationTest();

// Stops the motion, plays the intro when set, loads the next file of the
// directory and stores its name in the settings file.
void RotateImage();

// Replaces "Current Image" by the next picture (next_picture.h: the
// directory's next JPEG file, the first one after the last or when "Current
// Image" is not in the directory; or the next of its subfolders' walk or of
// the shuffled order) and returns 1. Names "Current Image" cannot hold whole
// are passed over. With no picture at all the name stays as it was and the
// result is 0.
WORD NextImageFile();

// Writes "Current Image" to the settings file.
void StoreCurrentImage();

// Moves the rotation clock back so that the next change falls due 10 seconds
// after the clock's present reading ("Change Time" × 60 − 10 seconds, taken
// as an unsigned 16-bit number).
void ScheduleRetryAfterFailure();

enum class LoadOutcome { NoImage, Loaded, Failed };

// Loads the picture that "Current Image" and "Current Directory" name: shows
// the status texts, sets LoadInProgress, calls the engine and sets or clears
// ImageShown. The engine opens the extension's whole path; the record's
// imagePath holds it too when it fits, and is empty otherwise. A failure
// schedules the retry when "IsMultipleFiles" is set. LoadInProgress is left
// for the caller to clear.
LoadOutcome LoadCurrentImage();
