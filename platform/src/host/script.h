// Scripts of timed input (--script=FILE): one action a line,
//   TIME key NAME         press and release (A, 7, F1-F12, ESCAPE, RETURN,
//                         SPACE, TAB, BACK, LEFT, RIGHT, UP, DOWN, HOME,
//                         END, PAGEUP, PAGEDOWN, DELETE, with modifiers:
//                         ALT+F4, SHIFT+TAB, CTRL+ESCAPE)
//   TIME type TEXT        the rest of the line as typed characters
//   TIME move X Y         the mouse to screen coordinates
//   TIME click X Y [left|right|middle]
//   TIME snapshot FILE.png
// TIME is seconds on the platform clock (2.5). '#' starts a comment line;
// blank lines are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_input.h"

namespace platform::host {

struct KeyStroke {
    WORD vk = 0;
    BYTE character = 0;  // what the key produces with its modifiers
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

struct ScriptAction {
    enum class Kind { Key, Type, Move, Click, Snapshot };
    Kind kind = Kind::Key;
    std::uint64_t timeMs = 0;
    int line = 0;
    KeyStroke key;
    std::string text;  // Type: Windows-1252 text; Snapshot: the file
    int x = 0;
    int y = 0;
    MouseButton button = MouseButton::Left;
};

// Parses a key name as the script writes it; false for an unknown name.
bool ParseKeyName(const std::string& name, KeyStroke* key);

// Parses a whole script. On failure returns false with `error` naming the
// line and what is wrong with it.
bool ParseScript(const std::string& text, std::vector<ScriptAction>* actions, std::string* error);

// Performs one action through the input queue (or the screen, for snapshots).
void PerformAction(const ScriptAction& action);

}  // namespace platform::host
