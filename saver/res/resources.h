// The program's resources other than its strings, as C++ data, and their
// registration with the program's module.
#pragma once

#include "platform/resource.h"

extern const DialogTemplate SetupDialogTemplate;       // 2003
extern const DialogTemplate ParametersDialogTemplate;  // 102
extern const BitmapResource LogoBitmap;                // 105
extern const IconResource SaverIcon;                   // 100

// Registers the templates (the password dialogs' too), the logo, the icon
// and the string table with the program's module (done once before the entry
// runs; a second call only registers them again).
void RegisterSaverResources();
