/*
 * Carries the program from start to exit: services are set up, the one mode chosen from the
 * argument text runs to its end, and the services are undone. Start and clean-up share the globals
 * below, and clean-up reads PenRegistration and HelpMessage to know what there is to undo.
 */
#include "entry.h"

#include "help_hook.h"
#include "platform/resource.h"
#include "platform/system.h"
#include "platform/window.h"
#include "string_buffers.h"

HINSTANCE AppInstance;
HWND SaverWindow;
UINT HelpMessage;
FARPROC HelpHookInstance;
HOOKPROC PreviousFilterHook;
FARPROC PenRegistration;

namespace {

// The pen extension's RegisterPenApp(flags, register).
using RegisterPenAppProc = void (*)(WORD flags, BOOL registering);
constexpr WORD kPenRegisterFlags = 1;

// Does nothing when no pen extension was found, so start and clean-up can both call it
// unconditionally.
void RegisterWithPenExtension(BOOL registering) {
    if (PenRegistration) FromFarProc<RegisterPenAppProc>(PenRegistration)(kPenRegisterFlags, registering);
}

void FindPenExtension() {
    // Without a pen extension the module is 0 and nothing is found.
    HMODULE penModule(WORD(GetSystemMetrics(SM_PENWINDOWS)));
    PenRegistration = GetProcAddress(penModule, "RegisterPenApp");
}

void InstallHelpHook() {
    HelpHookInstance = MakeProcInstance(AsFarProc(HELPMESSAGEFILTERHOOKFUNCTION), AppInstance);
    PreviousFilterHook = SetWindowsHook(WH_MSGFILTER, FromFarProc<HOOKPROC>(HelpHookInstance));
}

// Unhooks before freeing, or the hook could still call an instance that is gone.
void RemoveHelpHook() {
    UnhookWindowsHook(WH_MSGFILTER, FromFarProc<HOOKPROC>(HelpHookInstance));
    FreeProcInstance(HelpHookInstance);
    HelpHookInstance = nullptr;
}

int RunSaverMode(HINSTANCE instance, HINSTANCE previousInstance, LPSTR argumentText, INT16 showCommand) {
    // Without a window no WM_DESTROY would come to post the quit message, so the loop is not
    // entered.
    if (!CreateSaverWindow(instance, previousInstance, showCommand, argumentText)) return 0;
    return RunMessageLoop();
}

}  // namespace

void StartProgramServices(HINSTANCE instance) {
    // Comes first because LoadString and MakeProcInstance use it; likewise SettingsSection must be
    // loaded before its text names the message.
    AppInstance = instance;
    FindPenExtension();
    RegisterWithPenExtension(TRUE);
    LoadString(AppInstance, IDS_SETTINGS_SECTION, SettingsSection, kSettingsSectionSize);
    HelpMessage = RegisterWindowMessage(SettingsSection);
    if (HelpMessage) InstallHelpHook();
}

void EndProgramServices() {
    RegisterWithPenExtension(FALSE);
    if (HelpMessage) RemoveHelpHook();
}

int RunProgram(HINSTANCE instance, HINSTANCE previousInstance, LPSTR argumentText, INT16 showCommand) {
    StartProgramServices(instance);
    int exitCode = 0;
    switch (ChooseMode(argumentText)) {
        case ProgramMode::Saver:
            exitCode = RunSaverMode(instance, previousInstance, argumentText, showCommand);
            break;
        case ProgramMode::SetupOwnedByActiveWindow:
            exitCode = RunSetupDialog(instance, 1);
            break;
        case ProgramMode::SetupWithoutOwner:
            exitCode = RunSetupDialog(instance, 0);
            break;
    }
    EndProgramServices();
    return exitCode;
}
