#include "folder_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "image_path.h"

namespace {

// What one folder holds that the walk visits, each list in name order.
struct FolderEntries {
    std::vector<std::string> pictures;
    std::vector<std::string> folders;
};

struct FolderIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderIdentity&) const = default;
};

using Ancestors = std::vector<FolderIdentity>;

bool Hidden(const char* name) { return name[0] == '.'; }

// Sorts an entry of `folder` into `entries` by what it is. A symbolic link
// is passed over, whatever it names: the walk stays inside the tree and
// shows each picture of it once.
void Classify(DIR* folder, const dirent* entry, FolderEntries& entries) {
    const char* name = entry->d_name;
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
        struct stat status {};
        if (fstatat(dirfd(folder), name, &status, AT_SYMLINK_NOFOLLOW) != 0) return;
        type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    if (type == DT_REG && IsJpegName(name)) entries.pictures.emplace_back(name);
    if (type == DT_DIR && std::strpbrk(name, "\r\n") == nullptr) entries.folders.emplace_back(name);
}

// The folder's entries; `identity` receives the folder's own. False when it
// cannot be read.
bool ReadFolder(const std::string& path, FolderEntries& entries, FolderIdentity& identity) {
    DIR* folder = opendir(path.empty() ? "/" : path.c_str());
    if (folder == nullptr) return false;
    struct stat status {};
    if (fstat(dirfd(folder), &status) == 0) identity = {status.st_dev, status.st_ino};
    while (const dirent* entry = readdir(folder)) {
        if (!Hidden(entry->d_name)) Classify(folder, entry, entries);
    }
    closedir(folder);
    std::sort(entries.pictures.begin(), entries.pictures.end());
    std::sort(entries.folders.begin(), entries.folders.end());
    return true;
}

std::string Below(const std::string& folder, const std::string& name) { return folder + "/" + name; }

// Walks a folder (`path` on disk, `prefix` its path below the tree's root,
// ending in '/' unless empty), calling `visit` for every picture "Current
// Image" can hold until it returns true. True when one did.
template <class Visit>
bool WalkFolder(const std::string& path, const std::string& prefix, Ancestors& ancestors, Visit& visit) {
    if (prefix.size() >= kLongNameBytes) return false;  // no picture below can be held
    FolderEntries entries;
    FolderIdentity identity{};
    if (!ReadFolder(path, entries, identity)) return false;
    if (std::find(ancestors.begin(), ancestors.end(), identity) != ancestors.end()) return false;
    for (const std::string& picture : entries.pictures) {
        std::string relative = prefix + picture;
        if (HoldsAsCurrentImage(relative.c_str()) && visit(relative)) return true;
    }
    ancestors.push_back(identity);
    bool stopped = false;
    for (const std::string& folder : entries.folders) {
        stopped = WalkFolder(Below(path, folder), prefix + folder + "/", ancestors, visit);
        if (stopped) break;
    }
    ancestors.pop_back();
    return stopped;
}

std::optional<std::string> FirstPictureBelow(const std::string& path, const std::string& prefix, Ancestors& ancestors) {
    std::optional<std::string> first;
    auto take = [&](const std::string& relative) {
        first = relative;
        return true;
    };
    WalkFolder(path, prefix, ancestors, take);
    return first;
}

// The components of a path below the root: its folders and its file name;
// nothing when it cannot name a picture the walk visits.
std::optional<std::vector<std::string>> Components(const std::string& relative) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = relative.find('/', start);
        std::string part = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || Hidden(part.c_str())) return std::nullopt;
        parts.push_back(std::move(part));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

std::optional<FolderIdentity> IdentityOf(const std::string& path, bool followLink) {
    struct stat status {};
    int result = followLink ? stat(path.c_str(), &status) : lstat(path.c_str(), &status);
    if (result != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return FolderIdentity{status.st_dev, status.st_ino};
}

bool IsPictureFile(const std::string& path, const std::string& name) {
    struct stat status {};
    return IsJpegName(name.c_str()) && lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// One folder on the way from the root to the current picture.
struct Level {
    std::string path;
    std::string prefix;  // its path below the root, ending in '/' unless empty
    FolderIdentity identity;
};

// The folders from the root down to the one holding the file `parts.back()`,
// each entered as the walk enters it (the root may be a link, the folders
// below it may not); nothing when one is missing, or the file is no picture.
std::optional<std::vector<Level>> LevelsTo(const std::string& root, const std::vector<std::string>& parts) {
    std::optional<FolderIdentity> rootIdentity = IdentityOf(root.empty() ? "/" : root, true);
    if (!rootIdentity) return std::nullopt;
    std::vector<Level> levels{{root, "", *rootIdentity}};
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        std::string path = Below(levels.back().path, parts[i]);
        std::optional<FolderIdentity> identity = IdentityOf(path, false);
        if (!identity) return std::nullopt;
        levels.push_back({path, levels.back().prefix + parts[i] + "/", *identity});
    }
    if (!IsPictureFile(Below(levels.back().path, parts.back()), parts.back())) return std::nullopt;
    return levels;
}

// In the folder of `level`, the first picture after its picture `file` (all
// of its pictures are passed when there is none) and after its subfolder
// `folder` (none passed when empty).
std::optional<std::string> LaterInFolder(const Level& level, const std::string* file, const std::string& folder,
                                         Ancestors& ancestors) {
    FolderEntries entries;
    FolderIdentity self{};
    if (!ReadFolder(level.path, entries, self)) return std::nullopt;
    if (file != nullptr) {
        auto later = std::upper_bound(entries.pictures.begin(), entries.pictures.end(), *file);
        for (; later != entries.pictures.end(); ++later) {
            std::string relative = level.prefix + *later;
            if (HoldsAsCurrentImage(relative.c_str())) return relative;
        }
    }
    auto later = std::upper_bound(entries.folders.begin(), entries.folders.end(), folder);
    for (; later != entries.folders.end(); ++later) {
        if (auto first = FirstPictureBelow(Below(level.path, *later), level.prefix + *later + "/", ancestors))
            return first;
    }
    return std::nullopt;
}

// What follows `parts` in walk order: the later pictures of the file's
// folder, that folder's subfolders, then the later subfolders of each folder
// above it.
std::optional<std::string> FollowingPicture(const std::string& root, const std::vector<std::string>& parts) {
    std::optional<std::vector<Level>> levels = LevelsTo(root, parts);
    if (!levels) return std::nullopt;
    Ancestors ancestors;
    for (const Level& level : *levels) ancestors.push_back(level.identity);
    for (std::size_t depth = levels->size(); depth-- > 0;) {
        bool fileFolder = depth + 1 == levels->size();
        const std::string* file = fileFolder ? &parts.back() : nullptr;
        if (auto next = LaterInFolder((*levels)[depth], file, fileFolder ? std::string() : parts[depth], ancestors))
            return next;
        ancestors.pop_back();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> PathAfterInTree(LPCSTR directory, LPCSTR current) {
    const std::string root = directory;
    if (std::optional<std::vector<std::string>> parts = Components(current)) {
        if (std::optional<std::string> next = FollowingPicture(root, *parts)) return next;
    }
    Ancestors none;
    return FirstPictureBelow(root, "", none);
}

std::vector<std::string> PicturesInTree(LPCSTR directory) {
    std::vector<std::string> pictures;
    auto collect = [&](const std::string& relative) {
        pictures.push_back(relative);
        return false;
    };
    Ancestors none;
    WalkFolder(directory, "", none, collect);
    return pictures;
}
