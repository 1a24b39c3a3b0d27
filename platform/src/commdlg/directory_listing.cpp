/*
 * Reads a directory with the POSIX calls and sorts its entries into files and subdirectories by
 * what stat reports, so a link counts as what it points to. ListDirectory filters the files
 * through MatchesAny and orders both lists at the end. The path tests keep no state and ask the
 * file system anew at each call.
 */
#include "commdlg/directory_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "commdlg/file_filters.h"
#include "commdlg/file_paths.h"
#include "platform/system.h"

namespace platform::commdlg {
namespace {

// Names that differ only in letter case are ordered by their bytes, so "README" comes before
// "readme" whatever order readdir gave.
void SortLetterCaseAside(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int order = lstrcmpi(a.c_str(), b.c_str());
        return order != 0 ? order < 0 : a < b;
    });
}

}  // namespace

bool ListDirectory(const std::string& directory, const std::vector<std::string>& patterns, Listing* out) {
    *out = Listing{};
    DIR* dir = opendir(directory.c_str());
    if (!dir) return false;
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') continue;  // hidden, and "." and ".."
        struct stat status {};
        if (stat(JoinPath(directory, name).c_str(), &status) != 0) continue;  // gone, or a broken link
        // The patterns hold for files only, so subdirectories stay reachable under any filter.
        // Pipes, sockets and devices enter neither list.
        if (S_ISDIR(status.st_mode)) {
            out->directories.push_back(name);
        } else if (S_ISREG(status.st_mode) && MatchesAny(patterns, name)) {
            out->files.push_back(name);
        }
    }
    closedir(dir);
    SortLetterCaseAside(out->files);
    SortLetterCaseAside(out->directories);
    return true;
}

bool IsDirectory(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool Exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

}  // namespace platform::commdlg
