// The open-file dialog's lists: the files of the shown directory, its path
// and its directories, drawn by the dialog so that names show as the
// characters they stand for and folders as folders.
#include <algorithm>
#include <vector>

#include "commdlg/file_paths.h"
#include "commdlg/folder_icons.h"
#include "commdlg/open_dialog_state.h"
#include "core/code_page.h"
#include "dialog/control_look.h"
#include "platform/dialog.h"
#include "platform/system.h"

namespace platform::commdlg {
namespace {

constexpr int kIndent = 8;  // a level of the directories list
constexpr int kTextInset = 2;
constexpr int kIconGap = 3;

// Each part of the path becomes an open item one level deeper than the one before, with the path
// up to that part. Parts "/", "home" and "ann" get levels 0, 1 and 2; the subdirectories then all
// share level 3, closed.
std::vector<DirectoryItem> DirectoryItems(const std::string& directory,
                                          const std::vector<std::string>& subdirectories) {
    std::vector<DirectoryItem> items;
    std::string path;
    int level = 0;
    for (const std::string& part : PartsOf(directory)) {
        path = part == "/" ? "/" : JoinPath(path, part);
        items.push_back({path, part, level++, true});
    }
    for (const std::string& name : subdirectories) items.push_back({JoinPath(directory, name), name, level, false});
    return items;
}

// Each row stores its index into the vector it was filled from, which is how DrawListItem finds
// the unconverted name. Setting the data at position i relies on the list keeping the order of
// adding, so it must not sort.
void Fill(HWND list, const std::vector<std::string>& shown) {
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown[i].c_str()));
        SendMessage(list, LB_SETITEMDATA, WPARAM(i), LPARAM(i));
    }
}

int TextWidth(HWND control, const std::string& text) {
    HDC dc = GetDC(control);
    // The measuring DC needs the control's own font, and the old one goes back before the DC is
    // released.
    HGDIOBJ old = SelectObject(dc, HGDIOBJ(WORD(SendMessage(control, WM_GETFONT, 0, 0))));
    int width = LOWORD(GetTextExtent(dc, text.c_str(), INT16(text.size())));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return width;
}

// The path as it fits its label: leading parts give way to "...".
std::string FittedPath(HWND label, const std::string& directory) {
    RECT r;
    GetClientRect(label, &r);
    std::vector<std::string> parts = PartsOf(directory);
    std::string shown = ShownName(directory);
    // Each round drops one more part after the root until the text fits. Parts "/", "home", "ann",
    // "src" become "/.../ann/src", then "/.../src". There the loop ends, so the last part stays
    // even when too wide, and a path of two parts is never shortened.
    for (std::size_t skip = 1; skip + 1 < parts.size() && TextWidth(label, shown) > r.right; ++skip) {
        shown = "/...";
        for (std::size_t i = skip + 1; i < parts.size(); ++i) shown += "/" + ShownName(parts[i]);
    }
    return shown;
}

int RootOf(const OpenDialog& d) {
    const std::string& home = d.home;
    // The added "/" keeps "/home/anna" from counting as under "/home/ann".
    bool underHome = home != "/" && (d.directory == home || d.directory.rfind(home + "/", 0) == 0);
    return underHome ? 1 : 0;
}

// The name in UTF-16 for the wide text calls: UTF-8 as it stands for, any
// other bytes as the program's code page.
std::vector<WCHAR> Wide(const std::string& name) {
    UINT codePage = ShownAsUtf8(name) ? CP_UTF8 : CP_ACP;
    // The cap of 16383 bytes keeps the length within INT16. The first conversion only asks how
    // many units are needed, the second fills them in.
    INT16 length = INT16(std::min<std::size_t>(name.size(), 0x3FFF));
    INT16 units = MultiByteToWideChar(codePage, 0, name.data(), length, nullptr, 0);
    std::vector<WCHAR> wide(std::size_t(std::max<INT16>(units, 0)));
    if (units > 0) MultiByteToWideChar(codePage, 0, name.data(), length, wide.data(), units);
    return wide;
}

void DrawName(HDC dc, const std::string& name, int x, const RECT& row, bool selected) {
    std::vector<WCHAR> wide = Wide(name);
    SIZE size{};
    GetTextExtentPointW(dc, wide.data(), INT16(wide.size()), &size);
    // With x at 10 and a text 40 wide, the box runs from 9 to 51, cut at the row's right edge.
    RECT back{INT16(x - 1), row.top, INT16(std::min<int>(x + size.cx + 1, row.right)), row.bottom};
    dlg::FillSolid(dc, back, selected ? dlg::kSelectionColour : dlg::kWindowColour);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, selected ? dlg::kSelectedTextColour : dlg::kTextColour);
    TextOutW(dc, INT16(x), INT16(row.top + (row.bottom - row.top - size.cy) / 2), wide.data(), INT16(wide.size()));
}

}  // namespace

// A typed pattern wins over the chosen filter, and without filters everything matches.
// CurrentPatternText decides in the same order, so change both together; d.filter must be a valid
// index whenever filters exist.
std::vector<std::string> CurrentPatterns(const OpenDialog& d) {
    if (!d.typedPattern.empty()) return SplitPatterns(d.typedPattern);
    if (d.filters.empty()) return {"*"};
    return d.filters[std::size_t(d.filter)].patterns;
}

std::string CurrentPatternText(const OpenDialog& d) {
    if (!d.typedPattern.empty()) return d.typedPattern;
    return d.filters.empty() ? "*" : d.filters[std::size_t(d.filter)].patternText;
}

std::string ShownName(const std::string& name) { return ShownAsUtf8(name) ? Utf8ToWindows1252(name, '?') : name; }

// The listing comes first, since the directory items are built from it and the rows filled later
// hold indexes into both. The chosen name is cleared because it belonged to the previous listing.
void ShowDirectory(OpenDialog& d, std::string directory) {
    d.directory = directory;
    ListDirectory(directory, CurrentPatterns(d), &d.listing);
    d.directories = DirectoryItems(directory, d.listing.directories);
    d.chosenName.clear();
    HWND label = GetDlgItem(d.hwnd, kOpenDirectoryPath);
    SetWindowText(label, FittedPath(label, directory).c_str());
    std::vector<std::string> shown;
    for (const DirectoryItem& item : d.directories) shown.push_back(ShownName(item.name));
    HWND directories = GetDlgItem(d.hwnd, kOpenDirectoryList);
    Fill(directories, shown);
    // The open items come first, so the last part's index is the shown directory's row: 2 for "/",
    // "home", "ann".
    SendMessage(directories, LB_SETCURSEL, WPARAM(PartsOf(directory).size() - 1), 0);
    shown.clear();
    for (const std::string& file : d.listing.files) shown.push_back(ShownName(file));
    Fill(GetDlgItem(d.hwnd, kOpenFileList), shown);
    SendDlgItemMessage(d.hwnd, kOpenDriveList, CB_SETCURSEL, WPARAM(RootOf(d)), 0);
}

UINT ListItemHeight(HWND dialog) {
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, HGDIOBJ(WORD(SendMessage(dialog, WM_GETFONT, 0, 0))));
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    return UINT(std::max<int>(metrics.tmHeight, kFolderHeight + 2));
}

void DrawListItem(const OpenDialog& d, const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const RECT& row = item.rcItem;
    dlg::FillSolid(dc, row, dlg::kWindowColour);
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    RECT focus = row;
    // An index outside the vectors draws no name, only the blank row and, if asked for, the focus
    // dots.
    if (item.CtlID == UINT(kOpenFileList) && item.itemData < d.listing.files.size()) {
        DrawName(dc, d.listing.files[item.itemData], row.left + kTextInset, row, selected);
    } else if (item.CtlID == UINT(kOpenDirectoryList) && item.itemData < d.directories.size()) {
        const DirectoryItem& folder = d.directories[item.itemData];
        int x = row.left + kTextInset + folder.level * kIndent;
        DrawFolder(dc, x, row.top + (row.bottom - row.top - kFolderHeight) / 2, folder.open);
        DrawName(dc, folder.name, x + kFolderWidth + kIconGap, row, selected);
        // The focus dots leave the folder icon out, starting one pixel left of the name's
        // background box.
        focus.left = INT16(x + kFolderWidth + kIconGap - 2);
    }
    if (item.itemState & ODS_FOCUS) dlg::DrawFocusDots(dc, focus);
}

}  // namespace platform::commdlg
