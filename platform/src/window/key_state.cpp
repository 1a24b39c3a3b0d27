/*
 * Keeps two tables of 256 key bytes, one for each clock, which SetKeyDown writes and the queries
 * read. A byte holds a down bit and a toggle bit. AsClassicState moves them to bits 15 and 0, the
 * form GetKeyState and GetAsyncKeyState return.
 */
#include "window/key_state.h"

#include <array>

#include "platform/window.h"

namespace platform::wm {
namespace {

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

using KeyTable = std::array<BYTE, 256>;

KeyTable& Table(KeyClock clock) {
    static std::array<KeyTable, 2> tables{};
    return tables[clock == KeyClock::Async ? 0 : 1];
}

INT16 AsClassicState(BYTE state) {
    return static_cast<INT16>(((state & kDown) ? 0x8000 : 0) | ((state & kToggled) ? 1 : 0));
}

}  // namespace

void SetKeyDown(KeyClock clock, WORD vk, bool down) {
    BYTE& state = Table(clock)[vk & 0xFF];
    // Only a change from up to down flips the toggle, so auto-repeat leaves it alone: a first
    // press gives 0x81, its release 0x01, the second press 0x80.
    if (down && !(state & kDown)) state ^= kToggled;
    state = static_cast<BYTE>(down ? (state | kDown) : (state & ~kDown));
}

bool IsKeyDown(KeyClock clock, WORD vk) { return (Table(clock)[vk & 0xFF] & kDown) != 0; }

INT16 ClassicKeyState(KeyClock clock, WORD vk) { return AsClassicState(Table(clock)[vk & 0xFF]); }

void ClearKeyState() {
    Table(KeyClock::Async).fill(0);
    Table(KeyClock::Queue).fill(0);
}

}  // namespace platform::wm

INT16 GetKeyState(INT16 virtualKey) {
    using namespace platform::wm;
    return ClassicKeyState(KeyClock::Queue, WORD(virtualKey));
}

INT16 GetAsyncKeyState(INT16 virtualKey) {
    using namespace platform::wm;
    return ClassicKeyState(KeyClock::Async, WORD(virtualKey));
}
