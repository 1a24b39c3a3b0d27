#include "host/sdl_input.h"

#include <string>

#include "core/code_page.h"
#include "host/sdl_keys.h"
#include "platform/host_input.h"
#include "platform/window.h"

namespace platform::host {

namespace {

// The text SDL queued right behind a key press: the character that press
// typed. Empty when the next event is no text.
std::string TextOfKeyPress() {
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return "";
    if (next.type != SDL_TEXTINPUT) return "";
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    return Utf8ToWindows1252(next.text.text);
}

}  // namespace

bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            return KeyDown(event.key);
        case SDL_KEYUP:
            return KeyUp(event.key);
        case SDL_TEXTINPUT:
            return Text(event.text.text);
        case SDL_MOUSEMOTION:
            return MouseMove(event.motion.windowID, event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return MouseButton(event.button);
        case SDL_WINDOWEVENT:
            return WindowEvent(event.window);
        case SDL_QUIT:  // only ever follows the close of the last window, already taken
            return false;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            redraw_ = true;
            return false;
        default:
            return false;
    }
}

bool SdlInput::UpdateTaskFocus() {
    // The focus moving between two of the host's windows shows as a loss and a
    // gain that may come a little apart.
    constexpr Uint64 kLossSettlesMs = 100;
    bool focused = SDL_GetKeyboardFocus() != nullptr;
    if (focused) everFocused_ = true;
    if (!everFocused_) return false;  // a display that gives no focus at all deactivates nothing
    if (focused) {
        focusLostAt_ = 0;
        if (taskFocused_) return false;
        taskFocused_ = true;
        InjectTaskFocus(true);
        return true;
    }
    if (!taskFocused_) return false;
    Uint64 now = SDL_GetTicks64();
    if (focusLostAt_ == 0) focusLostAt_ = now;
    if (now - focusLostAt_ < kLossSettlesMs) return false;
    taskFocused_ = false;
    InjectTaskFocus(false);
    return true;
}

bool SdlInput::TakeRedrawRequest() {
    bool redraw = redraw_;
    redraw_ = false;
    return redraw;
}

bool SdlInput::KeyDown(const SDL_KeyboardEvent& key) {
    WORD vk = VirtualKeyOf(key.keysym);
    std::string text = TextOfKeyPress();
    if (vk == 0) return Text(text.c_str());  // a character without a key of its own
    BYTE character = text.empty() ? ControlCharacterOf(vk, key.keysym.mod) : BYTE(text[0]);
    InjectKey(vk, true, character);
    if (text.size() > 1) InjectText(std::string_view(text).substr(1));  // composed text
    return true;
}

bool SdlInput::KeyUp(const SDL_KeyboardEvent& key) {
    WORD vk = VirtualKeyOf(key.keysym);
    if (vk == 0) return false;
    InjectKey(vk, false);
    return true;
}

// Text that came without a key press of a known key (an input method,
// a character that no key of the layout has).
bool SdlInput::Text(const char* utf8) {
    std::string text = Utf8ToWindows1252(utf8);
    if (text.empty()) return false;
    InjectText(text);
    return true;
}

bool SdlInput::MouseMove(Uint32 windowId, int x, int y) {
    POINT p;
    if (!view_ || !view_->ToScreen(windowId, x, y, &p)) return false;
    InjectMouseMove(p.x, p.y);
    GetCursorPos(&pointer_);
    pointerKnown_ = true;
    return true;
}

void SdlInput::FollowProgramCursor() {
    if (!pointerKnown_) return;
    POINT cursor;
    GetCursorPos(&cursor);
    if (cursor.x == pointer_.x && cursor.y == pointer_.y) return;
    pointer_ = cursor;
    if (view_ && view_->HasPointer()) view_->WarpPointer(cursor);
}

bool SdlInput::MouseButton(const SDL_MouseButtonEvent& button) {
    platform::MouseButton which;
    switch (button.button) {
        case SDL_BUTTON_LEFT:
            which = platform::MouseButton::Left;
            break;
        case SDL_BUTTON_RIGHT:
            which = platform::MouseButton::Right;
            break;
        case SDL_BUTTON_MIDDLE:
            which = platform::MouseButton::Middle;
            break;
        default:
            return false;
    }
    if (!MouseMove(button.windowID, button.x, button.y)) return false;  // the press happens where the button is
    InjectMouseButton(which, button.state == SDL_PRESSED);
    return true;
}

bool SdlInput::WindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            redraw_ = true;
            return false;
        case SDL_WINDOWEVENT_CLOSE:  // of any of the host's windows, one or several
            return Close();
        default:
            return false;
    }
}

// Closing the host window is the classic close command (as Alt+F4 gives
// it), which the program may answer as it likes.
bool SdlInput::Close() { return InjectCloseRequest(); }

}  // namespace platform::host
