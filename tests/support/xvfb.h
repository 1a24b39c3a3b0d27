// A private X server for end-to-end tests: an Xvfb on a free display number,
// screenshots of its root window and input sent through xdotool.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "picture.h"

namespace testing_support {

// Decodes an X window dump (the output of `xwd`) in a true-colour format.
bool DecodeXwd(const std::string& bytes, Picture* picture, std::string* error);

// A window of a test client of its own: it lives as long as this object.
class XClientWindow {
public:
    ~XClientWindow();
    XClientWindow(const XClientWindow&) = delete;
    XClientWindow& operator=(const XClientWindow&) = delete;

    unsigned long id() const { return window_; }
    std::string IdText() const;  // "0x..." as the daemons write it
    void Resize(int width, int height);
    // Takes the keyboard focus (as a window manager gives it on a click).
    void Focus();
    // Whether this client could grab the keyboard now; a grab it got is let go at once.
    bool CanGrabKeyboard();
    // Whether a key press reached this window since it was made.
    bool GotKeyPress();

private:
    friend class Xvfb;
    XClientWindow(void* display, unsigned long window) : display_(display), window_(window) {}
    void* display_;  // Display*
    unsigned long window_;
};

class Xvfb {
public:
    // Xvfb, xwd and xdotool are all installed.
    static bool Available();

    // Starts an X server with one screen of the given size (depth 24) on a
    // display number the server picks itself, and waits until it accepts
    // clients. nullptr and `error` set on failure.
    static std::unique_ptr<Xvfb> Start(int width, int height, const std::string& logPath, std::string* error);

    const std::string& display() const { return display_; }
    // Ends the server, as the end of a session does; its clients lose their connection.
    void Stop() { server_->Kill(); }
    // The environment for a client of this server ("DISPLAY=:N", ...). A
    // client built with LeakSanitizer is told to overlook what the D-Bus
    // library that SDL uses keeps to the end of the process.
    std::vector<std::string> ClientEnvironment() const;

    bool Screenshot(Picture* picture, std::string* error) const;
    // Sends input through the XTEST extension; `keys` as xdotool names them
    // ("Escape", "a", "shift+Tab").
    bool Key(const std::string& keys) const;
    bool Type(const std::string& utf8) const;
    bool MoveMouse(int x, int y) const;
    bool Click(int button) const;
    // Whether the cursor that the pointer shows now has any visible pixel.
    // false with `error` set when the server cannot be asked.
    bool CursorVisible(bool* visible, std::string* error) const;
    // Asks a window to close, as a window manager's close button does
    // (WM_DELETE_WINDOW). `window` is its id as xdotool prints it.
    bool CloseWindow(const std::string& window, std::string* error) const;
    // A mapped window of a new client, filled with `colour` (0x00RRGGBB), or
    // showing `pattern` (0x00RRGGBB of each pixel of the window) when given;
    // nullptr when the server cannot be reached.
    std::unique_ptr<XClientWindow> CreateWindow(int x, int y, int width, int height, std::uint32_t colour,
                                                const std::function<std::uint32_t(int, int)>& pattern = {}) const;
    // Runs a program of the X11 tools (xrandr, xsetroot) against this server.
    bool Run(const std::vector<std::string>& argv, std::string* output = nullptr) const;
    // Runs xdotool with these arguments; true when it succeeded. `output`
    // receives what it printed.
    bool Xdotool(const std::vector<std::string>& args, std::string* output = nullptr) const;
    // Takes screenshots until `shows` holds for one, `program` has ended or
    // a screenshot fails; false only when `limit` passed first.
    bool WaitForScreen(ChildProcess& program, const std::function<bool(const Picture&)>& shows,
                       std::chrono::milliseconds limit) const;

private:
    Xvfb(std::unique_ptr<ChildProcess> server, std::string display, std::string leakSuppressions)
        : server_(std::move(server)), display_(std::move(display)), leakSuppressions_(std::move(leakSuppressions)) {}
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
    std::string leakSuppressions_;  // for clients built with LeakSanitizer
};

}  // namespace testing_support
