// The keyboard and mouse-button state behind GetKeyState (as of the last
// input message taken from the queue) and GetAsyncKeyState (as of now).
#pragma once

#include "platform/types.h"

namespace platform::wm {

enum class KeyClock { Async, Queue };

void SetKeyDown(KeyClock clock, WORD vk, bool down);
bool IsKeyDown(KeyClock clock, WORD vk);
// Bit 15 set while down, bit 0 toggled by each press.
INT16 ClassicKeyState(KeyClock clock, WORD vk);
void ClearKeyState();

}  // namespace platform::wm
