/*
 * Registers the strings, dialogs, logo and icon under the program's own module handle, leaving the
 * three password templates to RegisterPasswordDialogs, which keeps them private to their file.
 */
#include "res/resources.h"

#include "password_dialog_ids.h"
#include "res/resource_ids.h"
#include "string_buffers.h"

void RegisterSaverResources() {
    HINSTANCE program = platform::ProgramInstance();
    platform::RegisterProgramStrings(SaverStringTable, SaverStringCount);
    platform::RegisterResource(program, platform::ResourceType::Dialog, IDD_SETUP, &SetupDialogTemplate);
    platform::RegisterResource(program, platform::ResourceType::Dialog, IDD_PARAMETERS, &ParametersDialogTemplate);
    platform::RegisterResource(program, platform::ResourceType::Bitmap, IDB_LOGO, &LogoBitmap);
    // RegisterSaverClass loads the icon by this number.
    platform::RegisterResource(program, platform::ResourceType::Icon, IDI_SAVER, &SaverIcon);
    RegisterPasswordDialogs();
}
