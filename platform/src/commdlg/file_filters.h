// The filters of a request (lpstrFilter): pairs of a description and its
// patterns, the list ended by an empty text.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::commdlg {

struct FileFilter {
    std::string description;
    std::string patternText;            // as the request gives it: "*.jpg;*.jpeg"
    std::vector<std::string> patterns;  // one each; "*.*" stands for every name
};

// The filters of the request's list (none for a null list). A description
// without patterns ends it; more than kMostFilters are left out.
inline constexpr std::size_t kMostFilters = 64;
std::vector<FileFilter> ParseFilters(LPCSTR list);

// "*.jpg;*.jpeg" as single patterns, blanks around them left out.
std::vector<std::string> SplitPatterns(const std::string& text);

// Whether a name matches one of the patterns (letter case aside).
bool MatchesAny(const std::vector<std::string>& patterns, const std::string& name);

}  // namespace platform::commdlg
