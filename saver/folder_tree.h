// The walk through a picture directory and its subfolders: a folder's own
// pictures in name order, then its subfolders in name order, each walked the
// same way (depth first). Hidden entries (names starting with '.') are left
// out, and so are symbolic links, to folders and to files alike: the walk
// never leaves the tree nor loops, and shows each picture once. A folder met
// again below itself (a bind mount) is passed over too. Pictures are named
// by their path below the directory ("a/b/c.jpg").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

// The picture after `current` in walk order, or the first one when `current`
// is the last or is no picture of the tree; nothing when the tree has none.
// Pictures whose path "Current Image" cannot hold whole are passed over.
std::optional<std::string> PathAfterInTree(LPCSTR directory, LPCSTR current);

// Every picture of the tree, in walk order.
std::vector<std::string> PicturesInTree(LPCSTR directory);
