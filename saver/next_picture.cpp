#include "next_picture.h"

#include <vector>

#include "folder_search.h"
#include "platform/system.h"

namespace {

// The directory whose lack of pictures was told last.
std::optional<std::string> toldEmpty;

std::optional<std::string> Choose(const SaverSettingsExtension& s) {
    return NameAfterInFolder(s.currentDirectory, s.currentImage);
}

void TellNoPicture(const SaverSettingsExtension& s) {
    if (toldEmpty == s.currentDirectory) return;
    toldEmpty = s.currentDirectory;
    std::string line = std::string("no JPEG picture in the folder ") + s.currentDirectory;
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
