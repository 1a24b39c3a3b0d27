/*
 * Matches a whole name against a pattern in one loop, without recursion, by remembering where the
 * last '*' stood.
 */
#include "kernel/wildcard.h"

#include "platform/system.h"

namespace platform {
namespace {

bool SameLetter(char a, char b) { return AnsiUpperChar(static_cast<BYTE>(a)) == AnsiUpperChar(static_cast<BYTE>(b)); }

}  // namespace

// Backtracks only to the last '*'.
bool WildcardMatches(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // The star takes one more character. With "*ab" and "aab", 'b' fails on the second
            // 'a'; matching restarts at index 1 and succeeds.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace platform
