/*
 * Turns the request's filter text into FileFilter records and tests names against their patterns.
 * ParseFilters walks the zero-terminated texts two at a time and passes the second of each pair to
 * SplitPatterns.
 */
#include "commdlg/file_filters.h"

#include <cstring>

#include "commdlg/file_paths.h"
#include "kernel/wildcard.h"

namespace platform::commdlg {

std::vector<FileFilter> ParseFilters(LPCSTR list) {
    std::vector<FileFilter> filters;
    while (list && *list && filters.size() < kMostFilters) {
        std::string description = list;
        // Stepping one past the text skips its terminating zero, so `list` stands on the next text
        // or on the empty one that ends the list.
        list += description.size() + 1;
        if (!*list) break;
        std::string patternText = list;
        list += patternText.size() + 1;
        filters.push_back({description, patternText, SplitPatterns(patternText)});
    }
    return filters;
}

std::vector<std::string> SplitPatterns(const std::string& text) {
    std::vector<std::string> patterns;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string pattern = TrimBlanks(text.substr(start, end - start));
        if (pattern == "*.*") pattern = "*";
        // Doubled or trailing semicolons leave empty pieces, which are dropped: "*.jpg;;" gives
        // just "*.jpg".
        if (!pattern.empty()) patterns.push_back(pattern);
        start = end + 1;
    }
    return patterns;
}

bool MatchesAny(const std::vector<std::string>& patterns, const std::string& name) {
    for (const std::string& pattern : patterns) {
        if (WildcardMatches(pattern, name)) return true;
    }
    return false;
}

}  // namespace platform::commdlg
