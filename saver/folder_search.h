// The classic walk through one picture directory: its JPEG files in the order
// the platform's directory search gives them, each choice starting the search
// anew and finding its place by name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

// The name of the entry after `current`, or of the first entry when `current`
// is the last or not there (exact byte comparison); nothing when the
// directory has no picture. Entries whose name "Current Image" cannot hold
// whole are passed over.
std::optional<std::string> NameAfterInFolder(LPCSTR directory, LPCSTR current);

// Every picture of the directory, in the search's order.
std::vector<std::string> PicturesInFolder(LPCSTR directory);
