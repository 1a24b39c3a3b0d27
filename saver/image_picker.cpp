#include "image_picker.h"

#include <cstring>

#include "image_path.h"
#include "platform/commdlg.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "settings.h"
#include "setup_error.h"

namespace {

// The JPEG files in any letter case; the platform matches patterns so.
constexpr char kJpegFilter[] = "JPEG Images (*.JPG;*.JPEG;*.JPE)\0*.JPG;*.JPEG;*.JPE\0";
constexpr char kPickerTitle[] = "select jpeg image for saver      ";
constexpr DWORD kPickerFlags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;

constexpr char kNameNotStorableText[] =
    "The name of this file cannot be stored in the settings as it is: it begins or ends with a blank or a "
    "quotation mark, or holds a line break.\n\nRename the file, or choose another one.";
constexpr char kFolderTooLongText[] =
    "The path of this file's folder is too long to be stored in the settings.\n\nChoose a file in another folder.";

// The request and its buffers live in static data, as the picker's block
// always has.
OPENFILENAME Request;
char StartingDirectory[kLongDirectoryBytes];
char ChosenName[kLongNameBytes];

// Where the picker starts: "Current Directory", or the Windows directory,
// which then becomes "Current Directory".
void ChooseStartingDirectory() {
    if (SaverExtension.currentDirectory[0] == '\0') {
        UINT length = GetWindowsDirectory(StartingDirectory, sizeof StartingDirectory);
        if (length >= sizeof StartingDirectory) StartingDirectory[0] = '\0';
        SetCurrentDirectory(StartingDirectory);
    } else {
        std::strcpy(StartingDirectory, SaverExtension.currentDirectory);
    }
}

void FillRequest() {
    Request = OPENFILENAME();
    Request.lStructSize = kClassicOpenFileNameSize;
    Request.lpstrFilter = kJpegFilter;
    Request.nFilterIndex = 1;
    SaverExtension.imagePath[0] = '\0';
    SaverSettings.imagePath[0] = '\0';
    Request.lpstrFile = SaverExtension.imagePath;
    Request.nMaxFile = sizeof SaverExtension.imagePath;
    ChosenName[0] = '\0';
    Request.lpstrFileTitle = ChosenName;
    Request.nMaxFileTitle = sizeof ChosenName;
    Request.lpstrInitialDir = StartingDirectory;
    Request.lpstrTitle = kPickerTitle;
    Request.Flags = kPickerFlags;
}

// The picker has no owner; the setup dialog is disabled meanwhile, so that
// no click reaches it while the choice is open.
BOOL RunPicker(HWND dialog) {
    EnableWindow(dialog, FALSE);
    BOOL picked = GetOpenFileName(&Request);
    EnableWindow(dialog, TRUE);
    SetActiveWindow(dialog);
    return picked;
}

// The length of the chosen path without its last part, the name and the
// separator before it: 0 for a file in the root directory.
std::size_t DirectoryLength() {
    const std::size_t pathLength = std::strlen(SaverExtension.imagePath);
    const std::size_t nameLength = std::strlen(ChosenName);
    return pathLength > nameLength ? pathLength - nameLength - 1 : 0;
}

void StoreChoice(std::size_t directoryLength) {
    SetCurrentImage(ChosenName);
    char* directory = SaverExtension.currentDirectory;
    std::memcpy(directory, SaverExtension.imagePath, directoryLength);
    directory[directoryLength] = '\0';
    SetCurrentDirectory(directory);
    CopyIntoRecordPath(SaverExtension.imagePath, SaverSettings.imagePath);
}

// A choice the settings could not keep is told and counts as none.
WORD Refuse(HWND dialog, LPCSTR text) {
    SaverExtension.imagePath[0] = '\0';
    ShowSetupError(dialog, text);
    return 0;
}

}  // namespace

WORD ChooseImageFile(HWND dialog) {
    ChooseStartingDirectory();
    FillRequest();
    if (!RunPicker(dialog)) return 0;
    if (!HoldsAsCurrentImage(ChosenName)) return Refuse(dialog, kNameNotStorableText);
    const std::size_t directoryLength = DirectoryLength();
    if (directoryLength >= sizeof SaverExtension.currentDirectory) return Refuse(dialog, kFolderTooLongText);
    StoreChoice(directoryLength);
    return 1;
}
