/*
 * Turns script text into a list of actions and later replays each one as injected input or a
 * screen snapshot. ParseScript takes the text line by line, reads the time and the verb, and hands
 * the same word stream on to the parser for that verb, so each step continues where the last one
 * stopped. Failures travel up as a problem phrase, to which ParseScript adds the line number and
 * the line itself. Parsing injects nothing; PerformAction does that from the finished action and
 * leaves its time to the caller.
 */
#include "host/script.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "core/code_page.h"
#include "core/identity.h"
#include "platform/host_screen.h"
#include "platform/window.h"

namespace platform::host {
namespace {

// Ties a script name to its virtual key and to the character it gives without modifiers, 0 where
// it types none.
struct NamedKey {
    const char* name;
    WORD vk;
    BYTE character;
};

// Names are in capitals because lookups compare them with text that Upper has already converted.
constexpr NamedKey kNamedKeys[] = {
    {"ESCAPE", VK_ESCAPE, 0x1B}, {"RETURN", VK_RETURN, '\r'}, {"SPACE", VK_SPACE, ' '}, {"TAB", VK_TAB, '\t'},
    {"BACK", VK_BACK, '\b'},     {"LEFT", VK_LEFT, 0},        {"RIGHT", VK_RIGHT, 0},   {"UP", VK_UP, 0},
    {"DOWN", VK_DOWN, 0},        {"HOME", VK_HOME, 0},        {"END", VK_END, 0},       {"PAGEUP", VK_PRIOR, 0},
    {"PAGEDOWN", VK_NEXT, 0},    {"DELETE", VK_DELETE, 0},
};

std::string Upper(std::string text) {
    // The cast to unsigned char matters: toupper is undefined for negative values, which bytes
    // above 127 can be where char is signed.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Expects a name in capitals with its modifiers removed, and a key whose character is still 0,
// since the function keys leave it untouched.
bool BaseKey(const std::string& name, KeyStroke* key) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        // Virtual key codes of letters and digits equal their ASCII capitals and digits, so A
        // gives the key 'A' and the character 'a'.
        key->vk = static_cast<WORD>(name[0]);
        key->character =
            static_cast<BYTE>(std::isalpha(static_cast<unsigned char>(name[0])) ? name[0] - 'A' + 'a' : name[0]);
        return true;
    }
    // A lone F was already taken as a letter above. F5 gives n = 5 and so VK_F1 + 4, while F13
    // fails the range check.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        char* end = nullptr;
        long n = std::strtol(name.c_str() + 1, &end, 10);
        if (*end == '\0' && n >= 1 && n <= 12 && std::isdigit(static_cast<unsigned char>(name[1]))) {
            key->vk = static_cast<WORD>(VK_F1 + n - 1);
            return true;
        }
        return false;
    }
    for (const NamedKey& named : kNamedKeys) {
        if (name == named.name) {
            key->vk = named.vk;
            key->character = named.character;
            return true;
        }
    }
    return false;
}

// What the key types with Shift or Ctrl held.
void ApplyModifiers(KeyStroke* key) {
    // Works on the virtual key, not the character, so BaseKey must have filled it in first.
    bool letter = key->vk >= 'A' && key->vk <= 'Z';
    if (key->ctrl) {
        // Ctrl with a letter gives its control code, so CTRL+C gives 3. Escape keeps its character
        // and other keys give none. Ctrl is tested first and therefore wins over Shift.
        key->character = letter ? static_cast<BYTE>(key->vk - 'A' + 1) : (key->vk == VK_ESCAPE ? key->character : 0);
    } else if (key->shift && letter) {
        key->character = static_cast<BYTE>(key->vk);
    }
}

// Seconds as the script writes them: digits, optionally a point and more digits.
bool ParseTime(const std::string& word, std::uint64_t* ms) {
    // Twelve characters at most keep the milliseconds well within 64 bits and within what a double
    // holds exactly.
    if (word.empty() || word.size() > 12) return false;
    bool point = false;
    bool digits = false;
    for (char c : word) {
        if (c == '.' && !point) {
            point = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else {
            return false;
        }
    }
    // Rejects a lone point, while "2." and ".5" pass. The result is rounded to whole milliseconds,
    // so 2.5 becomes 2500.
    if (!digits) return false;
    *ms = static_cast<std::uint64_t>(std::llround(std::strtod(word.c_str(), nullptr) * 1000.0));
    return true;
}

bool ParseInteger(const std::string& word, int* value) {
    // Six characters at most keep the value within an int. A leading minus sign is accepted, so
    // coordinates may be negative.
    if (word.empty() || word.size() > 6) return false;
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0') return false;
    *value = static_cast<int>(v);
    return true;
}

// The rest of the line after the words taken so far, without the blank
// that separates them.
std::string RestOfLine(std::istringstream& words) {
    std::string rest;
    std::getline(words, rest);
    // Takes off one space only, so further leading spaces belong to the text that is typed.
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    return rest;
}

std::string Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool ParseMouse(std::istringstream& words, ScriptAction* action, std::string* problem) {
    std::string x, y, button, extra;
    // Words the line lacks stay empty: ParseInteger then rejects a missing coordinate, and a
    // missing button means left.
    words >> x >> y >> button >> extra;
    if (!ParseInteger(x, &action->x) || !ParseInteger(y, &action->y)) {
        *problem = "expects two whole numbers X Y";
        return false;
    }
    if (action->kind == ScriptAction::Kind::Move && !button.empty()) {
        *problem = "takes only X Y";
        return false;
    }
    if (!extra.empty()) {
        *problem = "has more words than X Y and a button";
        return false;
    }
    std::string which = Upper(button);
    if (which.empty() || which == "LEFT") {
        action->button = MouseButton::Left;
    } else if (which == "RIGHT") {
        action->button = MouseButton::Right;
    } else if (which == "MIDDLE") {
        action->button = MouseButton::Middle;
    } else {
        *problem = "has an unknown mouse button '" + button + "' (left, right or middle)";
        return false;
    }
    return true;
}

bool ParseAction(const std::string& verb, std::istringstream& words, ScriptAction* action, std::string* problem) {
    if (verb == "key") {
        action->kind = ScriptAction::Kind::Key;
        std::string name, extra;
        words >> name >> extra;
        if (name.empty()) {
            *problem = "needs a key name";
        } else if (!extra.empty()) {
            *problem = "has more than one key name";
        } else if (!ParseKeyName(name, &action->key)) {
            *problem = "has an unknown key name '" + name + "'";
        }
        // Success is read from the problem text, so the caller must pass it in empty.
        return problem->empty();
        return true;
    }
    if (verb == "type") {
        action->kind = ScriptAction::Kind::Type;
        // A line with nothing after the verb is valid and gives empty text.
        action->text = Utf8ToWindows1252(RestOfLine(words));
        return true;
    }
    if (verb == "move" || verb == "click") {
        action->kind = verb == "move" ? ScriptAction::Kind::Move : ScriptAction::Kind::Click;
        return ParseMouse(words, action, problem);
    }
    if (verb == "snapshot") {
        action->kind = ScriptAction::Kind::Snapshot;
        // The name may contain blanks inside it, as the whole rest of the line is taken.
        action->text = Trimmed(RestOfLine(words));
        if (action->text.empty()) {
            *problem = "needs a file name";
            return false;
        }
        return true;
    }
    *problem = "has an unknown action '" + verb + "' (key, type, move, click or snapshot)";
    return false;
}

void PressKey(const KeyStroke& key) {
    // Modifiers go down before the key and come up after it in reverse order, so ALT+F4 is Alt
    // down, F4 down, F4 up, Alt up.
    if (key.ctrl) InjectKey(VK_CONTROL, true);
    if (key.shift) InjectKey(VK_SHIFT, true);
    if (key.alt) InjectKey(VK_MENU, true);
    InjectKey(key.vk, true, key.character);
    InjectKey(key.vk, false, key.character);
    if (key.alt) InjectKey(VK_MENU, false);
    if (key.shift) InjectKey(VK_SHIFT, false);
    if (key.ctrl) InjectKey(VK_CONTROL, false);
}

}  // namespace

bool ParseKeyName(const std::string& name, KeyStroke* key) {
    *key = KeyStroke{};
    std::string rest = Upper(name);
    // Takes one modifier from the front per pass: "ctrl+shift+a" sets ctrl, then shift, and leaves
    // "A".
    for (;;) {
        std::size_t plus = rest.find('+');
        // A plus at the very end separates nothing; it stays in the name, which BaseKey then
        // rejects.
        if (plus == std::string::npos || plus + 1 == rest.size()) break;
        std::string modifier = rest.substr(0, plus);
        if (modifier == "ALT") {
            key->alt = true;
        } else if (modifier == "SHIFT") {
            key->shift = true;
        } else if (modifier == "CTRL") {
            key->ctrl = true;
        } else {
            return false;
        }
        rest.erase(0, plus + 1);
    }
    if (!BaseKey(rest, key)) return false;
    ApplyModifiers(key);
    return true;
}

// On failure the actions of the lines before the bad one remain in the list. Times are stored as
// written, without a check that they ascend.
bool ParseScript(const std::string& text, std::vector<ScriptAction>* actions, std::string* error) {
    actions->clear();
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines count too, so the number matches what an editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Lines split at the newline keep the carriage return of a CRLF file, which would
        // otherwise end up in typed text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Trimmed(line).empty() || Trimmed(line).front() == '#') continue;
        // Only leading blanks go: the text of `type` runs to the end of the line.
        std::string content = line.substr(line.find_first_not_of(" \t"));
        std::istringstream words(content);
        std::string time, verb;
        words >> time >> verb;
        ScriptAction action;
        action.line = number;
        std::string problem;
        if (!ParseTime(time, &action.timeMs)) {
            problem = "starts with '" + time + "', not a time in seconds (such as 2.5)";
        } else if (verb.empty()) {
            problem = "has no action after its time";
        } else {
            // The return value can be ignored because each failure also fills in the problem,
            // tested next.
            ParseAction(verb, words, &action, &problem);
        }
        if (!problem.empty()) {
            *error = "line " + std::to_string(number) + " " + problem + ": " + Trimmed(content);
            return false;
        }
        actions->push_back(std::move(action));
    }
    return true;
}

void PerformAction(const ScriptAction& action) {
    switch (action.kind) {
        case ScriptAction::Kind::Key:
            PressKey(action.key);
            break;
        case ScriptAction::Kind::Type:
            InjectText(action.text);
            break;
        case ScriptAction::Kind::Move:
            InjectMouseMove(action.x, action.y);
            break;
        case ScriptAction::Kind::Click:
            // The pointer moves first so that the press and the release happen at the given
            // position.
            InjectMouseMove(action.x, action.y);
            InjectMouseButton(action.button, true);
            InjectMouseButton(action.button, false);
            break;
        case ScriptAction::Kind::Snapshot:
            // A failed snapshot is reported on stderr and nothing is returned, so the caller is
            // not told.
            if (!WriteScreenPng(action.text.c_str()))
                std::fprintf(stderr, "%s: script line %d: could not write the snapshot %s\n", ProgramName().c_str(),
                             action.line, action.text.c_str());
            break;
    }
}

}  // namespace platform::host
