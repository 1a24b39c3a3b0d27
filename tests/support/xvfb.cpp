#include "xvfb.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

extern char** environ;

namespace testing_support {

namespace {

using std::chrono::milliseconds;

// ---- Pictures ---------------------------------------------------------------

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
    if (bits >= 8) return value >> (bits - 8);
    std::uint32_t max = (1u << bits) - 1;
    return value * 255 / max;
}

std::uint32_t PixelAt(const std::string& bytes, std::size_t at, int bytesPerPixel, bool msbFirst) {
    std::uint32_t pixel = 0;
    for (int i = 0; i < bytesPerPixel; ++i) {
        std::uint32_t b = std::uint8_t(bytes[at + std::size_t(i)]);
        pixel |= msbFirst ? b << (8 * (bytesPerPixel - 1 - i)) : b << (8 * i);
    }
    return pixel;
}

// ---- Processes ----------------------------------------------------------------

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    for (const std::string& change : changes) {
        std::string name = change.substr(0, change.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.compare(0, name.size(), name) == 0; });
        if (change.size() > name.size()) env.push_back(change);
    }
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

int OpenOutput(const std::string& path) {
    if (path.empty()) return open("/dev/null", O_WRONLY | O_CLOEXEC);
    return open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecChild(pid_t parent, int output, int keepFd, int reportFd, char** argv, char** envp) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    setpgid(0, 0);
    int input = open("/dev/null", O_RDONLY);
    dup2(input, 0);
    dup2(output, 1);
    dup2(output, 2);
    if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
    execvpe(argv[0], argv, envp);
    int code = errno;
    ssize_t ignored = write(reportFd, &code, sizeof code);  // the parent reads why exec failed
    (void)ignored;
    _exit(127);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TempFileName() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qjpeg-out-XXXXXX").string();
    int fd = mkstemp(pattern.data());
    if (fd >= 0) close(fd);
    return pattern;
}

// Reads the display number that Xvfb writes to -displayfd once it accepts
// clients; -1 when it ends first or does not answer in time.
int ReadDisplayNumber(int fd, milliseconds limit) {
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (text.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return -1;
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0) continue;
        char buffer[32];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return -1;
        text.append(buffer, std::size_t(n));
    }
    return std::atoi(text.c_str());
}

}  // namespace

bool ReadPng(const std::string& path, Picture* picture, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        *error = "cannot read " + path + ": " + image.message;
        return false;
    }
    image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
    picture->width = int(image.width);
    picture->height = int(image.height);
    picture->xrgb.assign(std::size_t(image.width) * image.height, 0);
    if (!png_image_finish_read(&image, nullptr, picture->xrgb.data(), 0, nullptr)) {
        *error = "cannot decode " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    for (std::uint32_t& p : picture->xrgb) p &= 0x00FFFFFF;
    return true;
}

bool DecodeXwd(const std::string& bytes, Picture* picture, std::string* error) {
    constexpr std::size_t kHeaderFields = 25;
    if (bytes.size() < kHeaderFields * 4) {
        *error = "window dump too short";
        return false;
    }
    auto field = [&](int i) { return BigEndian32(bytes, std::size_t(i) * 4); };
    std::uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5);
    bool msbFirst = field(7) != 0;
    std::uint32_t bitsPerPixel = field(11), bytesPerLine = field(12);
    std::uint32_t red = field(14), green = field(15), blue = field(16), colours = field(19);
    if (field(1) != 7 || format != 2 || (bitsPerPixel != 24 && bitsPerPixel != 32)) {
        *error = "window dump not in a true-colour ZPixmap format";
        return false;
    }
    std::size_t data = std::size_t(headerSize) + std::size_t(colours) * 12;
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
            std::size_t at = data + std::size_t(y) * bytesPerLine + std::size_t(x) * std::size_t(bytesPerPixel);
            std::uint32_t pixel = PixelAt(bytes, at, bytesPerPixel, msbFirst);
            picture->xrgb[std::size_t(y) * width + x] =
                Channel(pixel, red) << 16 | Channel(pixel, green) << 8 | Channel(pixel, blue);
        }
    }
    return true;
}

std::optional<Offset> FindPicture(const Picture& haystack, const Picture& needle) {
    if (needle.width == 0 || needle.height == 0) return std::nullopt;
    auto matchesAt = [&](int ox, int oy) {
        for (int y = 0; y < needle.height; ++y) {
            for (int x = 0; x < needle.width; ++x) {
                if (haystack.at(ox + x, oy + y) != needle.at(x, y)) return false;
            }
        }
        return true;
    };
    for (int oy = 0; oy + needle.height <= haystack.height; ++oy) {
        for (int ox = 0; ox + needle.width <= haystack.width; ++ox) {
            if (matchesAt(ox, oy)) return Offset{ox, oy};
        }
    }
    return std::nullopt;
}

std::string DescribeDifference(const Picture& expected, const Picture& actual) {
    char text[160];
    if (expected.width != actual.width || expected.height != actual.height) {
        std::snprintf(text, sizeof text, "size %dx%d, expected %dx%d", actual.width, actual.height, expected.width,
                      expected.height);
        return text;
    }
    std::size_t count = 0, first = 0;
    for (std::size_t i = expected.xrgb.size(); i-- > 0;) {
        if (expected.xrgb[i] != actual.xrgb[i]) ++count, first = i;
    }
    if (count == 0) return "";
    int x = int(first % std::size_t(expected.width)), y = int(first / std::size_t(expected.width));
    std::snprintf(text, sizeof text, "%zu pixels differ; first at (%d, %d): %06X, expected %06X", count, x, y,
                  actual.at(x, y), expected.at(x, y));
    return text;
}

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& argv,
                                                  const std::vector<std::string>& env, const std::string& logPath,
                                                  std::string* error, int keepFd) {
    std::vector<std::string> args = argv;
    std::vector<std::string> environment = MergedEnvironment(env);
    std::vector<char*> argp = Pointers(args), envp = Pointers(environment);
    int output = OpenOutput(logPath);
    int report[2];
    if (output < 0 || pipe2(report, O_CLOEXEC) != 0) {
        *error = "cannot open " + logPath + ": " + std::strerror(errno);
        if (output >= 0) close(output);
        return nullptr;
    }
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) ExecChild(parent, output, keepFd, report[1], argp.data(), envp.data());
    close(output);
    close(report[1]);
    int code = 0;
    ssize_t got = pid < 0 ? 0 : read(report[0], &code, sizeof code);  // EOF: exec succeeded
    close(report[0]);
    if (pid < 0 || got == ssize_t(sizeof code)) {
        *error = "cannot start " + argv[0] + ": " + std::strerror(pid < 0 ? errno : code);
        if (pid > 0) waitpid(pid, nullptr, 0);
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid));
}

ChildProcess::~ChildProcess() { Kill(); }

std::optional<int> ChildProcess::Wait(milliseconds limit) {
    PollUntil(
        [&] {
            if (status_) return true;
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        },
        limit);
    return status_;
}

bool ChildProcess::Running() { return !Wait(milliseconds(0)).has_value(); }

void ChildProcess::Kill() {
    if (status_) return;
    // A polite end first, so that an X server removes its socket and lock.
    // The child leads its own process group, which takes its children too.
    kill(-pid_, SIGTERM);
    kill(pid_, SIGTERM);
    if (Wait(milliseconds(3000))) return;
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = 128 + SIGKILL;
}

std::optional<int> RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                              milliseconds limit, std::string* output) {
    std::string path = output ? TempFileName() : "";
    std::string error;
    std::unique_ptr<ChildProcess> child = ChildProcess::Start(argv, env, path, &error);
    std::optional<int> code = child ? child->Wait(limit) : std::nullopt;
    if (output) {
        *output = ReadWholeFile(path);
        std::remove(path.c_str());
    }
    return code;
}

bool HaveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

bool Xvfb::Available() { return HaveProgram("Xvfb") && HaveProgram("xwd") && HaveProgram("xdotool"); }

std::unique_ptr<Xvfb> Xvfb::Start(int width, int height, const std::string& logPath, std::string* error) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        return nullptr;
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                                     "tcp",  "-noreset"};
    std::unique_ptr<ChildProcess> server = ChildProcess::Start(argv, {}, logPath, error, fds[1]);
    close(fds[1]);
    int number = server ? ReadDisplayNumber(fds[0], milliseconds(20000)) : -1;
    close(fds[0]);
    if (number < 0) {
        if (server) *error = "Xvfb did not start: " + ReadWholeFile(logPath);
        return nullptr;
    }
    std::string display = ":";
    display += std::to_string(number);
    std::string suppressions = logPath.empty() ? "" : logPath + ".lsan";
    if (!suppressions.empty()) std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    return std::unique_ptr<Xvfb>(new Xvfb(std::move(server), display, suppressions));
}

std::vector<std::string> Xvfb::ClientEnvironment() const {
    const char* given = std::getenv("LSAN_OPTIONS");
    std::string lsan = "LSAN_OPTIONS=";
    lsan.append(given ? given : "");
    if (!leakSuppressions_.empty()) {
        if (lsan.back() != '=') lsan.append(":");
        lsan.append("suppressions=").append(leakSuppressions_);
    }
    return {"DISPLAY=" + display_, "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "XAUTHORITY=", lsan};
}

bool Xvfb::Screenshot(Picture* picture, std::string* error) const {
    std::string dump;
    std::optional<int> code =
        RunCommand({"xwd", "-root", "-silent", "-display", display_}, ClientEnvironment(), milliseconds(20000), &dump);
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
    event.xclient.window = Window(std::strtoul(window.c_str(), nullptr, 10));
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    bool sent = XSendEvent(x, event.xclient.window, False, NoEventMask, &event) != 0;
    XSync(x, False);
    XCloseDisplay(x);
    if (!sent) *error = "cannot send to window " + window;
    return sent;
}

bool Xvfb::Xdotool(const std::vector<std::string>& args, std::string* output) const {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunCommand(argv, ClientEnvironment(), milliseconds(20000), output) == 0;
}

bool Xvfb::Key(const std::string& keys) const { return Xdotool({"key", "--delay", "30", keys}); }

bool Xvfb::Type(const std::string& utf8) const { return Xdotool({"type", "--delay", "30", utf8}); }

bool Xvfb::MoveMouse(int x, int y) const { return Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }

bool Xvfb::Click(int button) const { return Xdotool({"click", std::to_string(button)}); }

}  // namespace testing_support
