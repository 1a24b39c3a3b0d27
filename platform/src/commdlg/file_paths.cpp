/*
 * Works on the text of paths alone and never asks the file system, so a path need not exist.
 * ResolvePath picks the base for a typed path and lets NormalizedPath clean the result; ParentOf
 * and PartsOf count on that normalized form.
 */
#include "commdlg/file_paths.h"

namespace platform::commdlg {

std::string NormalizedPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // A ".." at the root has nothing to take away and is ignored: "/../a" becomes "/a".
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string normal;
    for (std::string_view part : parts) {
        normal += '/';
        normal += part;
    }
    return normal.empty() ? "/" : normal;
}

std::string ResolvePath(const std::string& directory, std::string_view typed, const std::string& home) {
    if (!typed.empty() && typed[0] == '/') return NormalizedPath(typed);
    // Only the '~' is cut, so the slash after it still separates: "~/x" with home "/home/ann"
    // gives "/home/ann/x". A text such as "~x" is an ordinary name below `directory`.
    if (typed == "~" || typed.substr(0, 2) == "~/") return NormalizedPath(home + std::string(typed.substr(1)));
    return NormalizedPath(directory + "/" + std::string(typed));
}

std::string ParentOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

std::string LastPartOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(const std::string& directory, std::string_view name) {
    // The root already ends in a slash; a second one would give "//name".
    return directory == "/" ? "/" + std::string(name) : directory + "/" + std::string(name);
}

std::vector<std::string> PartsOf(const std::string& path) {
    std::vector<std::string> parts = {"/"};
    std::size_t start = 1;
    while (start < path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

std::string TrimBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool HasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

std::size_t ExtensionStart(std::string_view name) {
    std::size_t dot = name.rfind('.');
    // "a.tar.gz" gives 6, the start of "gz", while ".profile" has no extension. A name ending in a
    // dot gives its own length, so the extension is empty but present.
    if (dot == std::string_view::npos || dot == 0) return std::string_view::npos;
    return dot + 1;
}

}  // namespace platform::commdlg
