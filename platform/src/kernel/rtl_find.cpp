// Directory search by wildcard for the run-time library. The pattern's
// directory part is a path of this system ('/' separators); '*' and '?' work
// on the name part, without regard to letter case.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "kernel/wildcard.h"
#include "platform/runtime.h"

namespace rtl {
namespace {

struct Search {
    DIR* directory = nullptr;
    std::string path;  // the directory, with a trailing '/' unless empty
    std::string pattern;
    unsigned attributes = 0;
};

// Fills `entry` when the directory entry is one the search lists.
bool Accept(const Search& search, const char* name, find_t* entry) {
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    bool hidden = name[0] == '.';
    if (hidden && (search.attributes & A_HIDDEN) == 0) return false;
    if (!platform::WildcardMatches(search.pattern, name)) return false;
    struct stat status {};
    // Looked up beside the open directory: no path is built or walked again.
    if (fstatat(dirfd(search.directory), name, &status, 0) != 0) return false;  // a broken link, or gone
    bool isDirectory = S_ISDIR(status.st_mode);
    if (isDirectory ? (search.attributes & A_SUBDIR) == 0 : !S_ISREG(status.st_mode)) return false;

    std::size_t length = std::min(std::strlen(name), sizeof entry->name - 1);
    std::memcpy(entry->name, name, length);
    entry->name[length] = '\0';
    entry->attrib = (isDirectory ? A_SUBDIR : A_NORMAL) | (hidden ? A_HIDDEN : 0) |
                    ((status.st_mode & S_IWUSR) == 0 ? A_RDONLY : 0);
    entry->size = static_cast<std::uint32_t>(std::min<off_t>(status.st_size, 0xFFFFFFFF));
    return true;
}

void EndSearch(find_t* entry) {
    auto* search = static_cast<Search*>(entry->state);
    if (search == nullptr) return;
    closedir(search->directory);
    delete search;
    entry->state = nullptr;
}

}  // namespace

unsigned dos_findfirst(const char* pattern, unsigned attributes, find_t* entry) {
    if (pattern == nullptr || entry == nullptr) return EINVAL;
    entry->state = nullptr;
    std::string_view text(pattern);
    std::size_t slash = text.rfind('/');
    auto* search = new Search;
    search->path = slash == std::string_view::npos ? "" : std::string(text.substr(0, slash + 1));
    search->pattern = slash == std::string_view::npos ? text : text.substr(slash + 1);
    search->attributes = attributes;
    search->directory = opendir(search->path.empty() ? "." : search->path.c_str());
    if (search->directory == nullptr) {
        delete search;
        return ENOENT;
    }
    entry->state = search;
    return dos_findnext(entry);
}

unsigned dos_findnext(find_t* entry) {
    if (entry == nullptr || entry->state == nullptr) return ENOENT;
    auto* search = static_cast<Search*>(entry->state);
    while (const dirent* item = readdir(search->directory)) {
        if (Accept(*search, item->d_name, entry)) return 0;
    }
    EndSearch(entry);
    return ENOENT;
}

void dos_findclose(find_t* entry) {
    if (entry != nullptr) EndSearch(entry);
}

}  // namespace rtl
