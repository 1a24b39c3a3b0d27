// What the open-file dialog keeps while it runs: the request, its filters,
// the directory shown and what is listed of it.
#pragma once

#include <string>
#include <vector>

#include "commdlg/directory_listing.h"
#include "commdlg/file_filters.h"
#include "platform/commdlg.h"
#include "platform/controls.h"

namespace platform::commdlg {

// An item of the directories list: a part of the shown path (open) or one
// of its subdirectories.
struct DirectoryItem {
    std::string path;
    std::string name;  // "/" for the root
    int level = 0;
    bool open = false;
};

struct OpenDialog {
    OPENFILENAME* request = nullptr;
    HWND hwnd;
    std::vector<FileFilter> filters;
    int filter = 0;            // the one shown
    std::string typedPattern;  // a pattern typed into the name box, over the filter's
    std::string directory;
    std::string home;
    Listing listing;
    std::vector<DirectoryItem> directories;
    std::vector<std::string> roots;
    // The file last chosen in the list (or proposed by the request), whose
    // bytes the name box shows, so that OK hands over exactly them.
    std::string chosenName;
    DWORD error = 0;  // what the call reports when the dialog ends with 0
};

// The patterns the file list uses now, and their text for the name box.
std::vector<std::string> CurrentPatterns(const OpenDialog& d);
std::string CurrentPatternText(const OpenDialog& d);

// A name of the file system as the program's text shows it: UTF-8 as the
// characters it stands for ('?' where the code page has none), other bytes
// as they are.
std::string ShownName(const std::string& name);

// Shows `directory`: its path, the lists of its files and directories, and
// the root it is under. (A copy: the dialog's own paths are replaced.)
void ShowDirectory(OpenDialog& d, std::string directory);

// The owner-drawn items of the two lists.
UINT ListItemHeight(HWND dialog);
void DrawListItem(const OpenDialog& d, const DRAWITEMSTRUCT& item);

}  // namespace platform::commdlg
