// Host options on the command line: what each sets, where the program's own
// arguments begin, and errors that name the culprit.
#include "host/options.h"

#include <gtest/gtest.h>

namespace {

using platform::host::CommandLine;
using platform::host::ParseCommandLine;

// Uses EXPECT_TRUE because the ASSERT macros return without a value, which a function with a
// result cannot do. After a failed parse the caller still gets `line` and its own checks go on.
CommandLine Parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::string error;
    EXPECT_TRUE(ParseCommandLine(arguments, &line, &error)) << error;
    return line;
}

TEST(HostOptionsTest, EachOptionSetsItsField) {
    CommandLine line =
        Parse({"--display=headless", "--screen=1024x768x8", "--clock=simulated", "--timer-tick=1", "--windir=/tmp/w",
               "--script=run.txt", "--timeout=2.5", "--snapshot-at-end=end.png", "--memory-cap=1000", "/s"});
    const platform::HostOptions& o = line.options;
    EXPECT_EQ(platform::DisplayKind::Headless, o.display);
    EXPECT_EQ(1024, o.screenWidth);
    EXPECT_EQ(768, o.screenHeight);
    EXPECT_EQ(8, o.screenDepth);
    EXPECT_TRUE(o.simulatedClock);
    EXPECT_EQ(1, o.timerTickMs);
    EXPECT_EQ("/tmp/w", o.windowsDir);
    EXPECT_EQ("run.txt", o.scriptPath);
    EXPECT_DOUBLE_EQ(2.5, o.timeoutSeconds);
    EXPECT_EQ("end.png", o.snapshotAtEnd);
    EXPECT_EQ(1000u, o.memoryCap);
    EXPECT_EQ("/s", line.programArguments);
}

TEST(HostOptionsTest, ProgramArgumentsAreTheRestJoinedByBlanks) {
    struct Case {
        std::vector<std::string> arguments;
        const char* program;
    };
    // The first argument that is no host option ends them, so the later --screen belongs to the
    // program. "b  c" is one argument and keeps both its blanks. A bare "--" ends the options too
    // and is dropped, which lets a program argument start with two dashes. A single dash does not
    // make a host option.
    const Case cases[] = {
        {{}, ""},
        {{"/c"}, "/c"},
        {{"--clock=real", "a", "b  c", "--screen=1x1x8"}, "a b  c --screen=1x1x8"},
        {{"--clock=real", "--", "--not-an-option"}, "--not-an-option"},
        {{"-s"}, "-s"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.program, Parse(c.arguments).programArguments);
}

// Sets an environment variable for one scope, and puts the old value back.
class ScopedEnvironment {
public:
    // The old value is copied before the change, since setenv and unsetenv may invalidate the
    // pointer from getenv. `hadOld_` keeps an unset variable apart from one set to an empty
    // string. Only the pointer to the name is stored, so the name must outlive the object; the
    // tests pass literals.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        const char* old = getenv(name);
        if (old) old_ = old;
        hadOld_ = old != nullptr;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (hadOld_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

TEST(HostOptionsTest, DisplayIsSdlUnlessHeadlessIsAskedFor) {
    // A window id in the environment would switch to hack mode, so it is removed first. DISPLAY is
    // removed to show that parsing picks SDL without asking whether a display is there.
    ScopedEnvironment noHack("XSCREENSAVER_WINDOW", nullptr);
    ScopedEnvironment noDisplay("DISPLAY", nullptr);
    EXPECT_EQ(platform::DisplayKind::Sdl, Parse({}).options.display);
    EXPECT_EQ(platform::DisplayKind::Headless, Parse({"--display=headless"}).options.display);
}

// The arguments that screen-saver daemons add, anywhere on the line, and
// their window in the environment: hack mode in that window, as a saver.
TEST(HostOptionsTest, HackModeArgumentsAreTakenOutAndRunTheSaver) {
    struct Case {
        std::vector<std::string> arguments;
        const char* environment;  // XSCREENSAVER_WINDOW
        unsigned long window;
    };
    // An id may be hexadecimal or decimal, and a window of 0 stands for the root window. These
    // arguments are found even after "/c", where host options have ended, and "/c" itself gives
    // way to "/s".
    const Case cases[] = {
        {{"-root"}, nullptr, 0},
        {{"--clock=real", "/c", "--root"}, nullptr, 0},
        {{"-window-id", "0x2a00007"}, nullptr, 0x2a00007},
        {{"--window-id", "4711", "/c"}, nullptr, 4711},
        {{"--screen=320x240x8"}, "0x400001", 0x400001},
        {{"-root"}, "0x400001", 0x400001},  // the daemon's window wins over the root
    };
    for (const Case& c : cases) {
        // Lives for one turn of the loop, so each case starts from the outer environment again.
        ScopedEnvironment given("XSCREENSAVER_WINDOW", c.environment);
        CommandLine line = Parse(c.arguments);
        EXPECT_EQ(platform::DisplayKind::XWindow, line.options.display) << c.arguments.back();
        EXPECT_EQ(c.window, line.options.hostWindow) << c.arguments.back();
        EXPECT_EQ("/s", line.programArguments) << c.arguments.back();
    }
    ScopedEnvironment none("XSCREENSAVER_WINDOW", nullptr);
    EXPECT_EQ(320, Parse({"--screen=320x240x8", "-root"}).options.screenWidth);
    // The id is missing, not a number, or 0, the value that `hostWindow` has for the root.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"-window-id"}, {"-window-id", "x"}, {"--window-id", "0"}}) {
        CommandLine line;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(bad, &line, &error)) << bad.back();
        EXPECT_NE(std::string::npos, error.find("window id")) << error;
    }
    // Set on top of `none`. The two are destroyed in reverse order, so the value from before the
    // test is the last one put back.
    ScopedEnvironment broken("XSCREENSAVER_WINDOW", "nonsense");
    CommandLine line;
    std::string error;
    EXPECT_FALSE(ParseCommandLine({"/s"}, &line, &error));
    EXPECT_NE(std::string::npos, error.find("XSCREENSAVER_WINDOW")) << error;
}

TEST(HostOptionsTest, ErrorsNameTheOption) {
    // Several sit just outside what is accepted: a size without a depth, a width of 0, a tick of 0
    // or 56, a timeout of 0. "--script" lacks its value and "--help=me" has one too many.
    const char* bad[] = {
        "--bogus",          "--display=x11",  "--screen=640x480", "--screen=640x480x16",
        "--screen=0x480x8", "--screen=axbx8", "--clock=fast",     "--timer-tick=0",
        "--timer-tick=56",  "--timeout=0",    "--timeout=-1",     "--timeout=soon",
        "--memory-cap=0",   "--windir=",      "--script",         "--help=me",
    };
    for (const char* option : bad) {
        CommandLine line;
        std::string error;
        EXPECT_FALSE(ParseCommandLine({option, "/s"}, &line, &error)) << option;
        // Looks for the whole argument, value included, not just the option's name.
        EXPECT_NE(std::string::npos, error.find(option)) << option << " -> " << error;
    }
}

}  // namespace
