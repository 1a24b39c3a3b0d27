// The help request. Help is shown by the platform's help viewer, a program
// of its own that outlives the caller: one viewer per user and display,
// which a later request switches to its topic.
#pragma once

#include "platform/types.h"

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_INDEX = 0x0003;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_HELPONHELP = 0x0004;
inline constexpr UINT HELP_KEY = 0x0101;

// Shows the topic of context `data` (HELP_CONTEXT) or the contents page
// (HELP_CONTENTS, HELP_INDEX) of `helpFile`, starting the viewer when none
// runs; HELP_QUIT closes the viewer. The empty name is the calling program's
// own help. TRUE when the viewer took the request; FALSE when it could not
// be started (no display, no viewer installed) and for other commands.
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);
