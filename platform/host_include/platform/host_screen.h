// The emulated screen as hosts and tests see it: its size and depth, its
// pixels as 32-bit XRGB rows, a change counter and PNG snapshots.
// Programs (the saver, the engine) never include this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

// Size in pixels and depth (8: indexed through the system palette; 24: true
// colour). The screen is made from Options() on first use.
int ScreenWidth();
int ScreenHeight();
int ScreenDepth();

// Drops the screen and the system palette; the next use makes them afresh
// from Options() (tests that change the screen size or depth).
void ResetScreen();

// The host's display changed size (the daemon's window in hack mode was
// resized): the screen takes the new size, keeping what it shows where the
// two sizes overlap, the screen metrics follow, and every top-level window
// that covered the whole screen is resized to cover it again (it gets
// WM_SIZE and is painted afresh).
void ResizeScreen(int width, int height);

// Makes rows of 0x00RRGGBB pixels, ScreenWidth() by ScreenHeight(), what the
// screen shows: the user's desktop as the host found it, before the program
// draws. On the 8-bit screen each pixel takes the nearest colour of the
// system palette.
void LoadScreenXrgb(const std::uint32_t* source, std::size_t pitchBytes);

// A visible top-level window as a host shows it: its handle, its place on
// the screen (frame included), whether it is the active window and its
// caption text.
struct ShownWindow {
    HWND handle;
    RECT rect;
    bool active = false;
    std::string caption;
};

// The visible top-level windows, the top of the z-order first.
std::vector<ShownWindow> ShownTopLevelWindows();

// The icon a host shows for a top-level window on the desktop (its task):
// its class's icon, else the icon of the lowest number of its program (the
// program's own icon). Rows of 0xAARRGGBB pixels, top row first, a
// transparent pixel 0. False when there is none.
struct TaskIcon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};
bool TaskIconOf(HWND hwnd, TaskIcon* icon);

// Copies `rect` of the screen as rows of 0x00RRGGBB pixels (the part off the
// screen black); `pitchBytes` is the distance between two rows of `dest`.
void CopyScreenRectXrgb(const RECT& rect, std::uint32_t* dest, std::size_t pitchBytes);

// Grows by one whenever anything drew on the screen or the system palette
// changed. A host presents when it differs from the value it last presented.
std::uint64_t ScreenChangeCount();

// The rectangles of the screen drawn since the last call (the whole screen
// after what changed everything: a new screen or size, a new system palette
// on the 8-bit screen); a host shows those, and a still screen gives none.
std::vector<RECT> TakeScreenDamage();

// A host whose window memory has the true-colour screen's layout (rows of
// 0x00RRGGBB pixels, ScreenWidth() by ScreenHeight(), `pitchBytes` apart
// as the screen's own rows are) can have the screen drawn there, so that
// showing it copies nothing; what the screen showed moves there. False when
// the layout does not fit (the 8-bit screen, another size or pitch).
bool DrawScreenInto(std::uint32_t* pixels, int width, int height, std::size_t pitchBytes);
// Whether the screen is still drawn in `pixels` (a reset or a resize of the
// screen gives it memory of its own again).
bool ScreenDrawnInto(const std::uint32_t* pixels);
// Before the host lets go of `pixels`: the screen, if drawn there, moves
// back into memory of its own (when none can be had it is dropped and made
// afresh on its next use).
void TakeScreenBack(const std::uint32_t* pixels);

// Copies the screen as rows of 0x00RRGGBB pixels, the 8-bit screen converted
// through the current system palette. `pitchBytes` is the distance between
// two rows of `dest`, which holds ScreenHeight() rows of ScreenWidth() pixels.
void CopyScreenXrgb(std::uint32_t* dest, std::size_t pitchBytes);

// The colour a screen pixel shows (through the system palette on the 8-bit
// screen); 0 outside the screen.
COLORREF ScreenPixel(int x, int y);

// The system palette index of a pixel of the 8-bit screen; -1 outside the
// screen or on the true-colour screen.
int ScreenIndex(int x, int y);

// Writes what the screen shows as an RGB PNG file. false when the file could
// not be written (nothing is left behind then).
bool WriteScreenPng(const char* path);
// The same for `rect` of the screen (the part off the screen black); false
// also for an empty rectangle.
bool WriteScreenRectPng(const char* path, const RECT& rect);

// Reads a PNG file (a snapshot, for tests and tools) as rows of 0x00RRGGBB
// pixels; false when it is missing or not a readable PNG.
bool ReadPngXrgb(const char* path, int* width, int* height, std::vector<std::uint32_t>* pixels);

}  // namespace platform
