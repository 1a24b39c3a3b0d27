/*
 * Builds the messages of the setup dialogs and shows them in a box that blocks until the user
 * answers.
 */
#include "setup_error.h"

#include <string>

#include "platform/dialog.h"
#include "platform/profile.h"
#include "string_buffers.h"

namespace {

constexpr char kSetupErrorCaption[] = "Setup Error";

std::string WindowsDirectory() {
    std::string directory(GetWindowsDirectory(nullptr, 0), '\0');
    UINT length = GetWindowsDirectory(directory.data(), UINT(directory.size()));
    // The first call counts the terminating null, the second does not, so success is always
    // shorter than the buffer. A result that no longer fits leaves the name empty.
    directory.resize(length < directory.size() ? length : 0);
    return directory;
}

}  // namespace

void ShowSetupError(HWND dialog, LPCSTR text) {
    MessageBox(dialog, text, kSetupErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

void ShowSettingsNotSaved(HWND dialog) {
    std::string text = std::string("The settings could not be stored in ") + SettingsFile + " in the folder " +
                       WindowsDirectory() + ".\n\nCheck that the folder and the file can be written, then press OK " +
                       "again, or press Cancel to quit without storing them.";
    ShowSetupError(dialog, text.c_str());
}
