/*
 * Runs a private X server and acts on it from outside. Start launches Xvfb, learns its display
 * number through a pipe and keeps the process in the returned object; the other calls reach the
 * server by that number. Screenshots come from xwd and are decoded here to 0x00RRGGBB pixels, and
 * mouse and key input goes through xdotool. Cursor queries, close requests and test windows use
 * Xlib directly, each on a connection of its own. An XClientWindow keeps its connection open until
 * it is destroyed.
 */
#include "xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "poll_until.h"
#include "run_program.h"
#include "temp_dir.h"

namespace testing_support {

namespace {

using std::chrono::milliseconds;

// The caller must make sure that four bytes exist at `at`. Bytes 00 00 00 64 give 100.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    auto b = [&](std::size_t i) { return std::uint32_t(std::uint8_t(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// Takes the field of `pixel` under `mask` and widens or narrows it to 8 bits.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    int shift = __builtin_ctz(mask);
    int bits = __builtin_popcount(mask);
    std::uint32_t value = (pixel & mask) >> shift;
    // Wider fields lose their low bits. Narrower ones are scaled so that the largest value becomes
    // 255: with mask 0xF800, 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
    if (bits >= 8) return value >> (bits - 8);
    std::uint32_t max = (1u << bits) - 1;
    return value * 255 / max;
}

std::uint32_t PixelAt(const std::string& bytes, std::size_t at, int bytesPerPixel, bool msbFirst) {
    std::uint32_t pixel = 0;
    for (int i = 0; i < bytesPerPixel; ++i) {
        std::uint32_t b = std::uint8_t(bytes[at + std::size_t(i)]);
        // Bytes 33 22 11 give 0x112233 when the least significant byte comes first, and 0x332211
        // otherwise.
        pixel |= msbFirst ? b << (8 * (bytesPerPixel - 1 - i)) : b << (8 * i);
    }
    return pixel;
}

// Reads the display number that Xvfb writes to -displayfd once it accepts
// clients; -1 when it ends first or does not answer in time.
int ReadDisplayNumber(int fd, milliseconds limit) {
    std::string text;
    // The deadline covers the whole wait. The number may arrive in several reads, and each poll
    // gets only the time still left.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (text.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return -1;
        pollfd p = {fd, POLLIN, 0};
        // After a timeout or an interrupted poll the loop goes round again, and the check of the
        // time left decides whether to give up.
        if (poll(&p, 1, int(left.count())) <= 0) continue;
        char buffer[32];
        ssize_t n = read(fd, buffer, sizeof buffer);
        // End of file means that no process holds the write end any more, so no number can come.
        if (n <= 0) return -1;
        text.append(buffer, std::size_t(n));
    }
    return std::atoi(text.c_str());
}

bool HaveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        // The last entry has no colon after it. For "/usr/bin:/bin" the first entry ends at 8 and
        // the second at 13, the length; start then becomes 14 and the loop stops.
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool DecodeXwd(const std::string& bytes, Picture* picture, std::string* error) {
    constexpr std::size_t kHeaderFields = 25;
    if (bytes.size() < kHeaderFields * 4) {
        *error = "window dump too short";
        return false;
    }
    // Header fields are 32-bit and read as big-endian, whatever byte order the pixels use. Field i
    // starts at byte 4 * i, so the 25 fields need 100 bytes.
    auto field = [&](int i) { return BigEndian32(bytes, std::size_t(i) * 4); };
    std::uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5);
    bool msbFirst = field(7) != 0;
    std::uint32_t bitsPerPixel = field(11), bytesPerLine = field(12);
    std::uint32_t red = field(14), green = field(15), blue = field(16), colours = field(19);
    if (field(1) != 7 || format != 2 || (bitsPerPixel != 24 && bitsPerPixel != 32)) {
        *error = "window dump not in a true-colour ZPixmap format";
        return false;
    }
    // The pixels follow the header and the colour map, whose entries take 12 bytes each: a
    // 100-byte header and 256 colours put them at 3172.
    std::size_t data = std::size_t(headerSize) + std::size_t(colours) * 12;
    // Checked before the picture is touched, so a dump that is refused leaves the caller's picture
    // as it was.
    if (bytes.size() < data + std::size_t(bytesPerLine) * height) {
        *error = "window dump truncated";
        return false;
    }
    picture->width = int(width);
    picture->height = int(height);
    picture->xrgb.resize(std::size_t(width) * height);
    int bytesPerPixel = int(bitsPerPixel / 8);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows are bytesPerLine apart, which can be more than the width times the pixel size
            // when rows are padded.
            std::size_t at = data + std::size_t(y) * bytesPerLine + std::size_t(x) * std::size_t(bytesPerPixel);
            std::uint32_t pixel = PixelAt(bytes, at, bytesPerPixel, msbFirst);
            picture->xrgb[std::size_t(y) * width + x] =
                Channel(pixel, red) << 16 | Channel(pixel, green) << 8 | Channel(pixel, blue);
        }
    }
    return true;
}

bool Xvfb::Available() { return HaveProgram("Xvfb") && HaveProgram("xwd") && HaveProgram("xdotool"); }

std::unique_ptr<Xvfb> Xvfb::Start(int width, int height, const std::string& logPath, std::string* error) {
    int fds[2];
    // Close-on-exec keeps the pipe from being inherited by other programs started meanwhile; the
    // server's end is handed to ChildProcess::Start explicitly.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        return nullptr;
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                                     "tcp",  "-noreset"};
    std::unique_ptr<ChildProcess> server = ChildProcess::Start(argv, {}, logPath, error, fds[1]);
    // This process must drop its own copy of the write end. Otherwise a server that dies early
    // would never show as end of file, and the read would last the full 20 seconds.
    close(fds[1]);
    int number = server ? ReadDisplayNumber(fds[0], milliseconds(20000)) : -1;
    close(fds[0]);
    if (number < 0) {
        // Without a server, the error stays as ChildProcess::Start left it.
        if (server) *error = "Xvfb did not start: " + ReadFile(logPath);
        return nullptr;
    }
    std::string display = ":";
    display += std::to_string(number);
    // The suppression file lies next to the log, so without a log path there is none and
    // ClientEnvironment adds no suppressions.
    std::string suppressions = logPath.empty() ? "" : logPath + ".lsan";
    if (!suppressions.empty()) std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    return std::unique_ptr<Xvfb>(new Xvfb(std::move(server), display, suppressions));
}

std::vector<std::string> Xvfb::ClientEnvironment() const {
    const char* given = std::getenv("LSAN_OPTIONS");
    std::string lsan = "LSAN_OPTIONS=";
    lsan.append(given ? given : "");
    if (!leakSuppressions_.empty()) {
        // A colon is needed only after options already given: "verbosity=1" becomes
        // "verbosity=1:suppressions=" and the file's path.
        if (lsan.back() != '=') lsan.append(":");
        lsan.append("suppressions=").append(leakSuppressions_);
    }
    return {"DISPLAY=" + display_, "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "XAUTHORITY=", lsan};
}

bool Xvfb::Screenshot(Picture* picture, std::string* error) const {
    std::string dump;
    std::optional<int> code =
        RunCommand({"xwd", "-root", "-silent", "-display", display_}, ClientEnvironment(), milliseconds(20000), &dump);
    // An empty optional also differs from 0, so a run without an exit code counts as failed too.
    if (code != 0) {
        *error = "xwd failed";
        return false;
    }
    return DecodeXwd(dump, picture, error);
}

bool Xvfb::CursorVisible(bool* visible, std::string* error) const {
    Display* x = XOpenDisplay(display_.c_str());
    if (!x) return *error = "cannot connect to " + display_, false;
    int event = 0, failure = 0;
    // The extension has to be queried before any other XFixes request on this connection.
    XFixesCursorImage* image = XFixesQueryExtension(x, &event, &failure) ? XFixesGetCursorImage(x) : nullptr;
    if (image) {
        *visible = false;
        for (int i = 0; i < int(image->width) * int(image->height); ++i) {
            if ((image->pixels[i] >> 24) != 0) *visible = true;  // ARGB: any pixel not transparent
        }
        XFree(image);
    }
    XCloseDisplay(x);
    if (!image) *error = "the X server cannot tell its cursor image";
    return image != nullptr;
}

bool Xvfb::CloseWindow(const std::string& window, std::string* error) const {
    Display* x = XOpenDisplay(display_.c_str());
    if (!x) return *error = "cannot connect to " + display_, false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    // The id is parsed as decimal, so the "0x..." text from IdText does not fit here.
    event.xclient.window = Window(std::strtoul(window.c_str(), nullptr, 10));
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    bool sent = XSendEvent(x, event.xclient.window, False, NoEventMask, &event) != 0;
    // Waits until the server has handled the event, before the connection is closed.
    XSync(x, False);
    XCloseDisplay(x);
    if (!sent) *error = "cannot send to window " + window;
    return sent;
}

// Closing the connection also makes the server destroy the window and free the background pixmap,
// which belong to this client.
XClientWindow::~XClientWindow() { XCloseDisplay(static_cast<Display*>(display_)); }

std::string XClientWindow::IdText() const {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", window_);
    return text;
}

void XClientWindow::Resize(int width, int height) {
    auto* x = static_cast<Display*>(display_);
    XResizeWindow(x, Window(window_), unsigned(width), unsigned(height));
    // Xlib buffers requests; the sync sends this one and waits until the server has processed it,
    // so a test may look at the result directly.
    XSync(x, False);
}

void XClientWindow::Focus() {
    auto* x = static_cast<Display*>(display_);
    XSetInputFocus(x, Window(window_), RevertToParent, CurrentTime);
    XSync(x, False);
}

bool XClientWindow::CanGrabKeyboard() {
    auto* x = static_cast<Display*>(display_);
    // The server refuses the grab while another client holds the keyboard, which is how a test can
    // detect such a grab.
    bool grabbed = XGrabKeyboard(x, Window(window_), False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    if (grabbed) XUngrabKeyboard(x, CurrentTime);
    XSync(x, False);
    return grabbed;
}

namespace {

// A pixmap of the window's size holding `pattern`, for its background.
Pixmap PatternPixmap(Display* display, int width, int height, const std::function<std::uint32_t(int, int)>& pattern) {
    int screen = DefaultScreen(display);
    Pixmap pixmap = XCreatePixmap(display, DefaultRootWindow(display), unsigned(width), unsigned(height),
                                  unsigned(DefaultDepth(display, screen)));
    XImage* image = XCreateImage(display, DefaultVisual(display, screen), unsigned(DefaultDepth(display, screen)),
                                 ZPixmap, 0, nullptr, unsigned(width), unsigned(height), 32, 0);
    // Allocated with malloc because XDestroyImage below frees this buffer together with the image.
    // The row length is the one Xlib computed, padding included.
    image->data = static_cast<char*>(std::malloc(std::size_t(image->bytes_per_line) * std::size_t(height)));
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) XPutPixel(image, px, py, pattern(px, py));
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, unsigned(width), unsigned(height));
    XFreeGC(display, gc);
    XDestroyImage(image);
    return pixmap;
}

}  // namespace

bool XClientWindow::GotKeyPress() {
    auto* x = static_cast<Display*>(display_);
    // Brings in events the server has already sent; without it a recent key press might not be in
    // the queue yet.
    XSync(x, False);
    XEvent event;
    // The event found is taken out of the queue, so each press makes only one call return true.
    return XCheckWindowEvent(x, Window(window_), KeyPressMask, &event) != 0;
}

std::unique_ptr<XClientWindow> Xvfb::CreateWindow(int x, int y, int width, int height, std::uint32_t colour,
                                                  const std::function<std::uint32_t(int, int)>& pattern) const {
    Display* display = XOpenDisplay(display_.c_str());
    if (!display) return nullptr;
    Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, unsigned(width), unsigned(height), 0, 0, colour);
    // As a background, the pattern is repainted by the server itself whenever the window is
    // exposed, so no client code has to handle expose events.
    if (pattern) XSetWindowBackgroundPixmap(display, window, PatternPixmap(display, width, height, pattern));
    // Selected before the window is mapped, so that no key press can reach it unreported.
    XSelectInput(display, window, KeyPressMask);
    XMapWindow(display, window);
    XSync(display, False);
    return std::unique_ptr<XClientWindow>(new XClientWindow(display, window));
}

bool Xvfb::Run(const std::vector<std::string>& argv, std::string* output) const {
    return RunCommand(argv, ClientEnvironment(), milliseconds(20000), output) == 0;
}

bool Xvfb::Xdotool(const std::vector<std::string>& args, std::string* output) const {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    // True only for exit code 0; a run that fails to start or exceeds 20 seconds without a code
    // gives false.
    return RunCommand(argv, ClientEnvironment(), milliseconds(20000), output) == 0;
}

bool Xvfb::WaitForScreen(ChildProcess& program, const std::function<bool(const Picture&)>& shows,
                         milliseconds limit) const {
    return PollUntil(
        [&] {
            Picture shot;
            std::string error;
            // A program that has ended or a failed screenshot stops the wait at once with true, so
            // the caller must check afterwards what the screen really shows.
            if (!program.Running() || !Screenshot(&shot, &error)) return true;
            return shows(shot);
        },
        limit);
}

// The delay is in milliseconds between keystrokes.
bool Xvfb::Key(const std::string& keys) const { return Xdotool({"key", "--delay", "30", keys}); }

bool Xvfb::Type(const std::string& utf8) const { return Xdotool({"type", "--delay", "30", utf8}); }

bool Xvfb::MoveMouse(int x, int y) const { return Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }

bool Xvfb::Click(int button) const { return Xdotool({"click", std::to_string(button)}); }

}  // namespace testing_support
