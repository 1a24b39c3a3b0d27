/*
 * Turns the command line into a CommandLine in two passes and holds the text printed for --help.
 * ParseCommandLine first has TakeHackArguments pull the hack-mode arguments out wherever they
 * stand, then feeds the leading "--" arguments to ApplyOption and joins what remains into the
 * program's argument string. The hack result is kept aside and applied last, so it overrides a
 * --display option and the program's own arguments. The value parsers write their result only when
 * the whole text is valid, and the first bad argument stops the parse.
 */
#include "host/options.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace platform::host {
namespace {

constexpr int kLargestScreenSide = 16384;

bool ParseWhole(const std::string& text, std::uint64_t* value) {
    // Nineteen digits stay below 2^64, so strtoull cannot overflow; a twenty-digit text is refused
    // even where it would fit.
    if (text.empty() || text.size() > 19) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    *value = std::strtoull(text.c_str(), nullptr, 10);
    return true;
}

bool ParseSeconds(const std::string& text, double* seconds) {
    // strtod alone would skip leading blanks and take a sign, "inf" or "nan". The digit test rules
    // these out, and ".5" too, which has to be written "0.5".
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !(value > 0) || value > 1e9) return false;
    *seconds = value;
    return true;
}

bool ParseScreen(const std::string& text, HostOptions* options) {
    std::uint64_t size[3] = {};
    std::size_t start = 0;
    for (int part = 0; part < 3; ++part) {
        // "640x480x8" is cut at offsets 3 and 7, and the last part runs to the end of the text. A
        // missing 'x' gives npos and fails; an extra one stays in the last part, where ParseWhole
        // refuses it.
        std::size_t end = part < 2 ? text.find('x', start) : text.size();
        if (end == std::string::npos || !ParseWhole(text.substr(start, end - start), &size[part])) return false;
        start = end + 1;
    }
    // Checked on the 64-bit values before the casts below; the limit fits in an INT16, so
    // narrowing loses nothing.
    bool sidesFit = size[0] >= 1 && size[0] <= kLargestScreenSide && size[1] >= 1 && size[1] <= kLargestScreenSide;
    if (!sidesFit || (size[2] != 8 && size[2] != 24)) return false;
    options->screenWidth = static_cast<INT16>(size[0]);
    options->screenHeight = static_cast<INT16>(size[1]);
    options->screenDepth = static_cast<int>(size[2]);
    options->screenGiven = true;
    return true;
}

// Compares the whole joined text: "/S" matches, "/s 1" does not.
bool IsSaverText(const std::string& text) {
    std::string lower;
    for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
    return lower == "/s" || lower == "-s" || lower == "s";
}

// An X window id as daemons write it: decimal or 0x hexadecimal.
bool ParseWindowId(const std::string& text, unsigned long* id) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    // strtoul reports overflow through errno but never resets it, so an error left from earlier
    // would refuse a good id.
    errno = 0;
    unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (*end != '\0' || errno != 0 || value == 0 || value > 0x1FFFFFFFul) return false;
    *id = value;
    return true;
}

// Takes the hack-mode arguments (-root, --root, -window-id ID, --window-id
// ID, anywhere) out of `arguments`; XSCREENSAVER_WINDOW in the environment
// names the window first. false with `error` set for a bad window id.
bool TakeHackArguments(std::vector<std::string>* arguments, HostOptions* options, std::string* error) {
    bool hack = false, root = false;
    unsigned long window = 0;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments->size(); ++i) {
        const std::string& a = (*arguments)[i];
        if (a == "-root" || a == "--root") {
            hack = root = true;
        } else if (a == "-window-id" || a == "--window-id") {
            // The next argument is the id whatever it looks like, and ++i keeps it out of `rest`.
            // When none follows, the empty id is refused.
            std::string id = i + 1 < arguments->size() ? (*arguments)[++i] : "";
            if (!ParseWindowId(id, &window))
                return *error = "'" + a + "' needs an X window id, not '" + id + "'", false;
            hack = true;
        } else {
            rest.push_back(a);
        }
    }
    // Read after the loop, so this window replaces one from the command line and wins over -root
    // too. An empty variable counts as unset.
    const char* given = std::getenv("XSCREENSAVER_WINDOW");
    if (given && *given) {
        if (!ParseWindowId(given, &window))
            return *error = std::string("XSCREENSAVER_WINDOW holds no X window id: '") + given + "'", false;
        hack = true;
    } else if (root) {
        // -root beats -window-id in either order. ParseWindowId never yields 0, so the root case
        // stays distinct from a given window.
        window = 0;
    }
    *arguments = std::move(rest);
    if (hack) {
        options->display = DisplayKind::XWindow;
        options->hostWindow = window;
    }
    return true;
}

// Applies one "--name=value" option; false with `error` set when it is
// unknown or its value is wrong.
bool ApplyOption(const std::string& name, const std::string& value, bool hasValue, CommandLine* out,
                 std::string* error) {
    HostOptions& o = out->options;
    std::uint64_t number = 0;
    // Starting from hasValue makes a bare "--scale" fail, and the && chains below then skip the
    // parsers and leave the field alone.
    bool ok = hasValue;
    std::string expected;
    if (name == "display") {
        expected = "sdl or headless";
        ok = ok && (value == "sdl" || value == "headless");
        if (ok) o.display = value == "sdl" ? DisplayKind::Sdl : DisplayKind::Headless;
    } else if (name == "screen") {
        expected = "WIDTHxHEIGHTxDEPTH with sides of 1 to 16384 and depth 8 or 24";
        ok = ok && ParseScreen(value, &o);
    } else if (name == "clock") {
        expected = "real or simulated";
        ok = ok && (value == "real" || value == "simulated");
        if (ok) o.simulatedClock = value == "simulated";
    } else if (name == "timer-tick") {
        expected = "milliseconds from 1 to 55";
        ok = ok && ParseWhole(value, &number) && number >= 1 && number <= 55;
        if (ok) o.timerTickMs = static_cast<int>(number);
    } else if (name == "windir" || name == "script" || name == "snapshot-at-end") {
        expected = name == "windir" ? "a directory" : "a file name";
        ok = ok && !value.empty();
        if (ok) (name == "windir" ? o.windowsDir : name == "script" ? o.scriptPath : o.snapshotAtEnd) = value;
    } else if (name == "timeout") {
        expected = "seconds greater than 0";
        ok = ok && ParseSeconds(value, &o.timeoutSeconds);
    } else if (name == "scale") {
        expected = "a whole factor from 1 to 4";
        ok = ok && ParseWhole(value, &number) && number >= 1 && number <= 4;
        if (ok) o.scale = static_cast<int>(number);
    } else if (name == "memory-cap") {
        expected = "a number of bytes greater than 0";
        ok = ok && ParseWhole(value, &number) && number > 0;
        if (ok) o.memoryCap = number;
    } else if (name == "help" && !hasValue) {
        // "--help=x" does not come here but ends as an unknown option. Parsing goes on after
        // --help, so a bad option behind it is still an error.
        out->helpRequested = true;
        return true;
    } else {
        *error = "unknown host option '--" + name + (hasValue ? "=" + value : "") + "'";
        return false;
    }
    if (!ok) *error = "host option '--" + name + (hasValue ? "=" + value : "") + "' needs " + expected;
    return ok;
}

}  // namespace

bool ParseCommandLine(std::vector<std::string> arguments, CommandLine* out, std::string* error) {
    *out = CommandLine{};
    HostOptions hack;
    if (!TakeHackArguments(&arguments, &hack, error)) return false;
    std::size_t i = 0;
    // rfind from position 0 is a prefix test. The first argument without "--" ends the host
    // options: "--scale=2 /c --scale=3" sets the scale to 2 and hands the program "/c --scale=3".
    for (; i < arguments.size() && arguments[i].rfind("--", 0) == 0; ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            ++i;
            break;
        }
        // In "--scale=2" the '=' is at 7, so the name is the five characters from 2. Only the
        // first '=' splits, so a file name may contain more.
        std::size_t equals = argument.find('=');
        bool hasValue = equals != std::string::npos;
        std::string name = argument.substr(2, hasValue ? equals - 2 : std::string::npos);
        std::string value = hasValue ? argument.substr(equals + 1) : "";
        if (!ApplyOption(name, value, hasValue, out, error)) return false;
    }
    for (; i < arguments.size(); ++i) {
        if (!out->programArguments.empty()) out->programArguments += ' ';
        out->programArguments += arguments[i];
    }
    if (hack.display == DisplayKind::XWindow) {
        // A daemon runs the program as its saver, in the window it gives.
        out->options.display = DisplayKind::XWindow;
        out->options.hostWindow = hack.hostWindow;
        out->programArguments = "/s";
    }
    // Must follow the hack-mode override, so that the "/s" set there counts as well.
    out->options.saverArguments = IsSaverText(out->programArguments);
    return true;
}

// This text is separate from the checks in ApplyOption, so a new option or a changed range has to
// be entered in both.
const char* HostOptionsHelp() {
    return "Host options (before the program's own arguments):\n"
           "  --display=sdl|headless       a window on the desktop, or no display\n"
           "  --screen=WIDTHxHEIGHTxDEPTH  the emulated screen; depth 8 or 24\n"
           "  --scale=N                    show each screen pixel as N x N display pixels (1 to 4)\n"
           "  --clock=real|simulated       the platform clock\n"
           "  --timer-tick=MS              the timer tick, 1 to 55 (default 55)\n"
           "  --windir=DIR                 the Windows directory (control.ini)\n"
           "  --script=FILE                timed input for the run\n"
           "  --timeout=SECONDS            end a run still going then (exit code 124)\n"
           "  --snapshot-at-end=FILE.png   the screen as the run ends\n"
           "  --memory-cap=BYTES           the largest global memory block\n"
           "  --                           ends the host options\n"
           "Hack mode, as X11 screen-saver daemons run a saver (anywhere on the line):\n"
           "  -root, --root                draw on the root window\n"
           "  -window-id ID, --window-id ID  draw into the X window ID (also $XSCREENSAVER_WINDOW)\n";
}

}  // namespace platform::host
