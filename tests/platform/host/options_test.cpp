// Host options on the command line: what each sets, where the program's own
// arguments begin, and errors that name the culprit.
#include "host/options.h"

#include <gtest/gtest.h>

namespace {

using platform::host::CommandLine;
using platform::host::ParseCommandLine;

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
    const Case cases[] = {
        {{}, ""},
        {{"/c"}, "/c"},
        {{"--clock=real", "a", "b  c", "--screen=1x1x8"}, "a b  c --screen=1x1x8"},
        {{"--clock=real", "--", "--not-an-option"}, "--not-an-option"},
        {{"-s"}, "-s"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.program, Parse(c.arguments).programArguments);
}

TEST(HostOptionsTest, DisplayDefaultsToSdlOnlyWhenADisplayIsReachable) {
    std::string savedX = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    std::string savedWayland = getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(platform::DisplayKind::Headless, Parse({}).options.display);
    setenv("DISPLAY", ":99", 1);
    EXPECT_EQ(platform::DisplayKind::Sdl, Parse({}).options.display);
    EXPECT_EQ(platform::DisplayKind::Headless, Parse({"--display=headless"}).options.display);
    if (savedX.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", savedX.c_str(), 1);
    if (!savedWayland.empty()) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

TEST(HostOptionsTest, ErrorsNameTheOption) {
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
        EXPECT_NE(std::string::npos, error.find(option)) << option << " -> " << error;
    }
}

}  // namespace
