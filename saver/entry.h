// The program's entry: its program-wide services (pen registration, help
// message, message-filter hook), the choice of mode from the command line,
// the saver window and the setup dialog.
#pragma once

#include "platform/types.h"

// The program instance, kept first thing at start.
extern HINSTANCE AppInstance;
// The full-screen saver window; 0 before it exists and while setup runs.
extern HWND SaverWindow;
// The message registered under the settings section name; 0 when the
// registration failed (then no hook is installed).
extern UINT HelpMessage;
// The callable instance of HELPMESSAGEFILTERHOOKFUNCTION, and the filter hook
// that was in place before it.
extern FARPROC HelpHookInstance;
extern HOOKPROC PreviousFilterHook;
// The pen extension's "RegisterPenApp", or none.
extern FARPROC PenRegistration;

// The saver window class.
inline constexpr char kSaverClassName[] = "WindowsScreenSaverClass";

enum class ProgramMode { Saver, SetupOwnedByActiveWindow, SetupWithoutOwner };

// The mode that the whole argument text selects (case-blind, nothing skipped).
ProgramMode ChooseMode(LPCSTR argumentText);

// Start steps 1 to 5: the instance, the pen registration, the settings
// section name, the help message and the hook.
void StartProgramServices(HINSTANCE instance);
// Clean-up: undoes the pen registration and removes the hook.
void EndProgramServices();

// Saver mode: registers the class and creates the saver window. Returns 1
// when the window exists; 0 when another instance runs or a step failed.
BOOL CreateSaverWindow(HINSTANCE instance, HINSTANCE previousInstance, INT16 showCommand, LPCSTR argumentText);
// The program's message loop; returns the quit message's wParam.
int RunMessageLoop();

// Setup mode: shows dialog 2003 modally. Returns 0 when the dialog
// procedure's instance cannot be made, else 1.
WORD RunSetupDialog(HINSTANCE instance, WORD ownedByActiveWindow);
// Registers the setup dialog's own control classes (it has none): 1.
BOOL RegisterSetupControls(HINSTANCE instance);

// Runs the chosen mode between start and clean-up; returns the exit code.
int RunProgram(HINSTANCE instance, HINSTANCE previousInstance, LPSTR argumentText, INT16 showCommand);
