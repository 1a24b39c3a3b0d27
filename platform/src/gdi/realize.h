// Realizing a logical palette in the foreground on the 8-bit screen: which
// system entries it takes and what they then hold.
#pragma once

#include <vector>

#include "gdi/objects.h"
#include "gdi/screen.h"

namespace platform::gdi {

struct Realization {
    SystemColours system{};     // the system palette afterwards
    std::vector<BYTE> mapping;  // logical entry to system index
};

// Every colour that a static entry or an earlier entry of the same palette
// already shows maps there (unless flagged PC_NOCOLLAPSE or PC_RESERVED);
// colours still held by a free entry keep that entry, so realizing the same
// palette again changes nothing; each of the rest takes the remaining free
// entry nearest to it in colour (so what was drawn through that entry shifts
// least), and once those run out maps to the nearest colour taken. Static
// entries never change. PC_EXPLICIT entries name a system index.
Realization RealizeForeground(const std::vector<PALETTEENTRY>& entries, const SystemColours& current);

}  // namespace platform::gdi
