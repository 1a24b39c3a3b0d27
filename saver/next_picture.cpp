/*
 * Picks the search that fits the shuffle and subfolder options, and reports an empty result
 * without repeating itself for the same directory. The last report is remembered in toldEmpty
 * across calls, so a rotation that keeps finding nothing stays quiet.
 */
#include "next_picture.h"

#include <vector>

#include "folder_search.h"
#include "folder_tree.h"
#include "platform/system.h"
#include "shuffle_order.h"

namespace {

// The directory whose lack of pictures was told last.
std::optional<std::string> toldEmpty;

std::optional<std::string> Choose(const SaverSettingsExtension& s) {
    const char* directory = s.currentDirectory;
    bool subfolders = s.includeSubfolders != 0;
    if (s.shuffle) {
        std::vector<std::string> pictures = subfolders ? PicturesInTree(directory) : PicturesInFolder(directory);
        return NextInShuffle(directory, subfolders, s.currentImage, pictures);
    }
    return subfolders ? PathAfterInTree(directory, s.currentImage) : NameAfterInFolder(directory, s.currentImage);
}

void TellNoPicture(const SaverSettingsExtension& s) {
    // An unset toldEmpty equals no directory, not even the empty text of the root, so the first
    // failure is told; a change of directory is told as well.
    if (toldEmpty == s.currentDirectory) return;
    toldEmpty = s.currentDirectory;
    std::string line = std::string("no JPEG picture in the folder ") + s.currentDirectory;
    if (s.includeSubfolders) line += " or its subfolders";
    platform::WriteErrorLine(line);
}

}  // namespace

std::optional<std::string> ChooseNextPicture(const SaverSettingsExtension& settings) {
    std::optional<std::string> chosen = Choose(settings);
    if (!chosen) {
        TellNoPicture(settings);
        return std::nullopt;
    }
    toldEmpty.reset();
    return chosen;
}
