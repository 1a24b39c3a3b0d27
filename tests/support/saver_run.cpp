/*
 * Prepares, starts and inspects a simulated run of a program. Setup calls collect settings, script
 * lines and options in members; a changed setting goes to control.ini at once, while the script
 * file and the command line are made in Run. Setup therefore has to come before Run. The queries
 * afterwards keep no results: each reads control.ini, a PNG file or run.log again from the run's
 * own directory.
 */
#include "saver_run.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string_view>

#include "child_process.h"

namespace testing_support {

namespace {

constexpr char kSection[] = "ScreenSaver.Quillomere";
// Wall-clock bound for one simulated run; the simulated timeout ends a run first.
constexpr std::chrono::milliseconds kWallClockLimit(240000);
constexpr std::uint32_t kStatusBoxColour = 0xFF0000;

// Default stream formatting gives the shortest form, without padding zeros: 30 becomes "30" and
// 1.5 becomes "1.5". It keeps six significant digits.
std::string FormatSeconds(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

constexpr char kPasswordSection[] = "ScreenSaver";
constexpr char kPasswordKey[] = "Password";

// The value of `key` in section `section` of a profile text; nothing when absent.
std::optional<std::string> FindProfileValue(const std::string& text, const std::string& section,
                                            const std::string& key) {
    // Names are compared exactly, letter case and blanks included, and the first matching line
    // wins.
    std::istringstream lines(text);
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inSection = line == "[" + section + "]";
            continue;
        }
        // The split is at the first '=', so a value may contain more of them: "Current
        // Image=a=b.jpg" gives "a=b.jpg".
        std::size_t equals = line.find('=');
        if (inSection && equals != std::string::npos && line.substr(0, equals) == key) return line.substr(equals + 1);
    }
    return std::nullopt;
}

}  // namespace

// pictures_ takes its path from windows_, so windows_ has to remain declared before it in the
// class: members are built in declaration order.
SaverRun::SaverRun(std::string programPath)
    : programPath_(std::move(programPath)), pictures_(windows_.file("pictures")) {}

void SaverRun::Set(const std::string& key, const std::string& value) {
    auto same = std::find_if(settings_.begin(), settings_.end(), [&](const auto& entry) { return entry.first == key; });
    if (same != settings_.end())
        same->second = value;
    else
        settings_.emplace_back(key, value);
    WriteControlIni();
}

void SaverRun::SetPassword(const std::string& value) {
    password_ = value;
    WriteControlIni();
}

// The text comes from settings_ and password_ alone, not from the file on disk. A Set or
// SetPassword after a run therefore discards what the program stored there itself.
void SaverRun::WriteControlIni() const {
    std::string ini;
    if (!settings_.empty()) ini += "[" + std::string(kSection) + "]\n";
    for (const auto& [k, v] : settings_) ini += k + "=" + v + "\n";
    // Tests whether a password was set, not whether it has text: an empty one still writes the
    // line "Password=".
    if (password_) ini += "[" + std::string(kPasswordSection) + "]\n" + kPasswordKey + "=" + *password_ + "\n";
    WriteFile(windows_.file("control.ini"), ini);
}

void SaverRun::ShowPicture(const std::string& name) {
    Set("Current Directory", PictureDir());
    Set("Current Image", name);
}

void SaverRun::At(double seconds, const std::string& action) {
    script_ += FormatSeconds(seconds) + " " + action + "\n";
}

// Three actions with from = 1 and step = 0.5 run at 1, 1.5 and 2, and the result is 2.5, ready to
// be the start of the next batch. Snapshot actions take a bare name here and are turned into a
// full path.
double SaverRun::AtEach(const std::vector<std::string>& actions, double from, double step) {
    constexpr std::string_view kSnapshot = "snapshot ";
    for (const std::string& action : actions) {
        if (action.starts_with(kSnapshot)) {
            SnapshotAt(from, action.substr(kSnapshot.size()));
        } else {
            At(from, action);
        }
        from += step;
    }
    return from;
}

std::string SaverRun::SnapshotAt(double seconds, const std::string& name) {
    std::string path = SnapshotPath(name);
    At(seconds, "snapshot " + path);
    return path;
}

std::optional<int> SaverRun::Run(const std::string& argumentText, double timeoutSeconds, const std::string& screen) {
    std::string scriptPath = windows_.file("script.txt");
    WriteFile(scriptPath, script_);
    ChildSpec desc;
    desc.argv = {programPath_,
                 "--display=headless",
                 "--clock=simulated",
                 "--screen=" + screen,
                 "--windir=" + windows_.path(),
                 "--script=" + scriptPath,
                 "--timeout=" + FormatSeconds(timeoutSeconds)};
    if (!endSnapshot_.empty()) desc.argv.push_back("--snapshot-at-end=" + SnapshotPath(endSnapshot_));
    desc.argv.insert(desc.argv.end(), hostOptions_.begin(), hostOptions_.end());
    // Added after all the host options, as one argument that is not split at blanks.
    if (!argumentText.empty()) desc.argv.push_back(argumentText);
    // Prepended last, so that the wrapper's command becomes argv[0] and the finished program
    // command line follows as its arguments.
    desc.argv.insert(desc.argv.begin(), wrapper_.begin(), wrapper_.end());
    desc.env = environment_;
    desc.stdinFd = stdinFd_;
    desc.outPath = desc.errPath = windows_.file("run.log");
    return RunWithin(desc, kWallClockLimit);
}

std::string SaverRun::Setting(const std::string& key) const {
    return FindProfileValue(ControlIni(), kSection, key).value_or("");
}

std::optional<std::string> SaverRun::StoredPassword() const {
    return FindProfileValue(ControlIni(), kPasswordSection, kPasswordKey);
}

// The directory search decides which picture comes first, so the order is read back after both
// files exist and the colour is chosen to match. If "b.jpg" is listed first, shownColour is
// 0x0000DC.
SaverRun::Rotation SaverRun::RotateOncePerRun() {
    constexpr std::uint32_t kColours[] = {0x00C800, 0x0000DC};
    AddPicture("a.jpg", kColours[0]);
    AddPicture("b.jpg", kColours[1]);
    Rotation rotation{ListedPictures()};
    rotation.shownColour = rotation.order[0] == "a.jpg" ? kColours[0] : kColours[1];
    ShowPicture(rotation.order[0]);
    Set("IsMultipleFiles", 1);
    Set("Change Image", 2);
    Set("Intro", 0);
    return rotation;
}

std::size_t SaverRun::KeyCount(const std::string& key) const {
    // The added line break lets a key on the very first line match too. Searching from a line
    // break to '=' keeps a longer key that merely ends in `key` from being counted. Sections are
    // not told apart.
    std::string text = "\n" + ControlIni();
    std::size_t count = 0;
    for (std::size_t at = text.find("\n" + key + "="); at != std::string::npos;
         at = text.find("\n" + key + "=", at + 1))
        ++count;
    return count;
}

std::string SaverRun::ControlIni() const { return ReadFile(windows_.file("control.ini")); }

bool SaverRun::Snapshot(const std::string& name, Picture* picture, std::string* error) const {
    std::string ignored;
    // ReadPng writes its message through the pointer without a check, so a null `error` is
    // replaced by a local string.
    return ReadPng(SnapshotPath(name), picture, error ? error : &ignored);
}

std::string SaverRun::ShownIn(const std::string& snapshotName) const {
    Picture picture;
    if (!Snapshot(snapshotName, &picture)) return "<no snapshot>";
    std::string shown = pictures_.Covering(picture);
    if (!shown.empty()) return shown;
    // Reached when no added picture covers enough of the screen; a single pixel within 8 of the
    // box colour in each channel is enough.
    if (CountPixelsNear(picture, kStatusBoxColour, 8) > 0) return kStatusTextShown;
    return "";
}

std::string SaverRun::Log() const { return ReadFile(windows_.file("run.log")); }

}  // namespace testing_support
