// Dialog units: a quarter of the font's average character width across, an
// eighth of its height down.
#pragma once

#include "dialog/dialog_record.h"

namespace platform::dlg {

// The font a template names at its point size on the screen (96 pixels an inch).
HFONT CreateDialogFont(const char* faceName, INT16 pointSize);

// The base units of a font (0 for the system font), as the classic system
// computes them: the average width of the 52 letters, rounded, and the
// character cell's height.
BaseUnits BaseUnitsOf(HFONT font);

// A rectangle of dialog units, in pixels.
RECT ToPixels(const BaseUnits& units, INT16 x, INT16 y, INT16 cx, INT16 cy);

}  // namespace platform::dlg
