// What the open-file dialog lists of a directory: its ordinary files that
// match the patterns and its subdirectories, hidden ones (a leading dot)
// left out, each sorted without regard to letter case.
#pragma once

#include <string>
#include <vector>

namespace platform::commdlg {

struct Listing {
    std::vector<std::string> files;  // names, as the file system holds them
    std::vector<std::string> directories;
};

// false when the directory cannot be read (the listing is then empty).
bool ListDirectory(const std::string& directory, const std::vector<std::string>& patterns, Listing* out);

bool IsDirectory(const std::string& path);
bool IsFile(const std::string& path);  // anything but a directory
bool Exists(const std::string& path);

}  // namespace platform::commdlg
