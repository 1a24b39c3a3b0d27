// The small folders of the directories list: open for the parts of the
// shown path, closed for its subdirectories.
#pragma once

#include "platform/gdi.h"

namespace platform::commdlg {

inline constexpr int kFolderWidth = 16;
inline constexpr int kFolderHeight = 11;

void DrawFolder(HDC dc, int x, int y, bool open);

}  // namespace platform::commdlg
