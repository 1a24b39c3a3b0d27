// The rotation's shuffled order: every picture of the folder (or of the tree)
// once, in a random order, before any repeats. The order and the place in it
// are kept in a file of their own beside control.ini, written atomically, so
// that they carry on from one run of the saver to the next; pictures added
// meanwhile join the rest of the round and removed ones leave it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

inline constexpr char kShuffleFile[] = "shuffle.txt";

// The picture after `current` (the one shown) in the shuffled order of
// `pictures`, the folder's pictures as they are now; nothing when there are
// none. A new order starts when the last one was of another folder, or of
// the folder with or without its subfolders, and when a round has ended; a
// new round never starts with the picture just shown.
std::optional<std::string> NextInShuffle(LPCSTR directory, bool subfolders, LPCSTR current,
                                         const std::vector<std::string>& pictures);
