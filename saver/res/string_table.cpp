// The program's string table. There is no string 1009: the help file name
// stays empty.
#include <iterator>

#include "string_buffers.h"

// Some entries are shown to the user, others name the settings file, its sections and its keys.
// Rewording one of the latter would leave values already stored under the old name unread.
const platform::StringResource SaverStringTable[] = {
    {IDS_PWPROTECTED_KEY, "PWProtected"},
    {IDS_SETTINGS_FILE, "control.ini"},
    {IDS_PASSWORD_SECTION, "ScreenSaver"},
    {IDS_PASSWORD_KEY, "Password"},
    {IDS_PASSWORD_MISMATCH, "The values for New Password and Retype New Password do not match.\n\nTry again."},
    {IDS_CHANGE_PASSWORD_CAPTION, "Change Password"},
    {IDS_OLD_PASSWORD_WRONG,
     "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again."},
    {IDS_SETTINGS_SECTION, "ScreenSaver.Quillomere"},
    {IDS_NO_HELP_MEMORY,
     "Not enough memory to start Help.\n\nQuit one or more applications to increase available memory, and then try "
     "again."},
};

// Must stay below the table, whose length is known only once its rows are complete.
const std::size_t SaverStringCount = std::size(SaverStringTable);
