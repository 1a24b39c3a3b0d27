// Input for the program from hosts and tests: keys, characters, the mouse and
// the host window's focus, queued in order of arrival as a keyboard and a
// mouse would deliver them. Programs (the saver, the engine) never include
// this header.
#pragma once

#include <string_view>

#include "platform/types.h"

namespace platform {

// A key press or release. `vk` is the virtual-key code; `character` is the
// Windows-1252 character the press produces with the modifiers held (0 for
// none: arrows, function keys, the modifiers themselves). Modifiers are keys
// of their own (VK_SHIFT, VK_CONTROL, VK_MENU): press them around the key.
// A key pressed while Alt is held (and Ctrl is not) arrives as a system key.
// Bits 16 to 23 of the key message's lParam carry `character`, from which
// TranslateMessage makes WM_CHAR or WM_SYSCHAR.
void InjectKey(WORD vk, bool down, BYTE character = 0);

// Typed text in Windows-1252: each character becomes a press and a release of
// its key (VK_PACKET for characters without a key of their own).
void InjectText(std::string_view windows1252);

// The mouse, in screen coordinates; positions off the screen are clamped to
// it. Consecutive moves coalesce into one WM_MOUSEMOVE.
void InjectMouseMove(int x, int y);

enum class MouseButton : BYTE { Left, Right, Middle };
// A button press or release at the cursor's position.
void InjectMouseButton(MouseButton button, bool down);

// The host's own window gained or lost the desktop's focus: the task is
// activated or deactivated (WM_ACTIVATEAPP and the activation messages).
void InjectTaskFocus(bool focused);

// The display asks to close the program's window (a window manager's close
// button): WM_SYSCOMMAND with SC_CLOSE is posted to the active top-level
// window, or to the main window when none is active, as the classic system's
// close command. false when the program has no window to take it.
bool InjectCloseRequest();

// The process is asked to end (a termination signal): WM_CLOSE is posted to
// the program's main window, the top-level window that nothing owns, so the
// program ends through its own close path. false when it has no window yet.
bool PostEndRequest();

// Whether the cursor is hidden over the program's windows: SetCursor(0) was
// the last cursor set, or ShowCursor's count is below zero. Hosts read it.
bool CursorHidden();

// Destroys every window and forgets classes, queued messages and input,
// timers, hooks, focus, capture and the cursor state: a fresh window manager
// for the next test.
void ResetWindowManager();

}  // namespace platform
