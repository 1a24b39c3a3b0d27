// The choice of the picture the rotation shows next, as the options say: the
// classic walk through the directory, the walk through its subfolders, or a
// shuffled order of either.
#pragma once

#include <optional>
#include <string>

#include "quillom/quillom.h"

// The picture after the extension's "Current Image" in its "Current
// Directory"; nothing when the directory holds none, which is said once on
// stderr, naming the directory (again only after a picture was found).
std::optional<std::string> ChooseNextPicture(const SaverSettingsExtension& settings);
