// The open-file dialog's template, in the classic layout: the file name box
// over the list of the files, "Directories:" with the path and the list of
// its parts and subdirectories, the filters and the roots below them, and
// OK, Cancel, Help (OFN_SHOWHELP) and Read Only (unless OFN_HIDEREADONLY) at
// the right.
#pragma once

#include <vector>

#include "platform/resource.h"

namespace platform::commdlg {

std::vector<DialogItemTemplate> OpenDialogItems(DWORD flags);

DialogTemplate OpenDialogTemplate(const char* caption, const std::vector<DialogItemTemplate>& items);

}  // namespace platform::commdlg
