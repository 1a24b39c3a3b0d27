// Paths as the open-file dialog handles them: absolute, '/' between parts,
// "." and ".." taken out as written (not through links), the root "/".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::commdlg {

// `path` (absolute) without "." and ".." parts and without doubled or
// trailing slashes.
std::string NormalizedPath(std::string_view path);

// What a typed path names: an absolute one as it is, "~" and "~/..." below
// `home`, anything else below `directory`; normalized.
std::string ResolvePath(const std::string& directory, std::string_view typed, const std::string& home);

// The directory a normalized path is in ("/" for "/" itself), and its last part.
std::string ParentOf(const std::string& path);
std::string LastPartOf(const std::string& path);
std::string JoinPath(const std::string& directory, std::string_view name);

// "/", then each part of a normalized path: "/home/ann" gives "/", "home", "ann".
std::vector<std::string> PartsOf(const std::string& path);

bool HasWildcards(std::string_view name);

// The text without the blanks at either end.
std::string TrimBlanks(std::string_view text);

// Where the extension starts (after the last '.'; a leading dot starts none),
// or npos.
std::size_t ExtensionStart(std::string_view name);

}  // namespace platform::commdlg
