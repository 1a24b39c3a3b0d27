// The help request. There is no help viewer yet: every request succeeds and
// shows nothing.
#pragma once

#include "platform/types.h"

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_INDEX = 0x0003;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_HELPONHELP = 0x0004;
inline constexpr UINT HELP_KEY = 0x0101;

// TRUE when the request was taken.
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);
