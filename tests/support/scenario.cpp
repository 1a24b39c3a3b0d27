/*
 * Prepares one run of the saver in a temporary directory, starts it and reads back what it left
 * there. AddPicture writes its JPEG at once and records its colour, while Set and At only collect
 * lines that Run later writes to control.ini and script.txt, so they must come before Run. Run
 * passes the directory and the script to the program on its command line and stores the printed
 * output as run.log. Afterwards Setting reads control.ini again, and ShownIn compares the pixels
 * of a snapshot with the recorded colours to name the picture on the screen.
 */
#include "scenario.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "jpeg_fixtures.h"
#include "platform/runtime.h"
#include "run_program.h"

namespace testing_support {

namespace {

constexpr char kSection[] = "ScreenSaver.Quillomere";
// Wall-clock bound for one simulated run; the simulated timeout ends a run first.
constexpr std::chrono::milliseconds kWallClockLimit(240000);

// A stream prints six significant digits by default, so 1.5 gives "1.5" and 1234.567 gives
// "1234.57".
std::string FormatSeconds(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// The value of `key` in section `section` of a profile text; "" when absent.
std::string ProfileValue(const std::string& text, const std::string& section, const std::string& key) {
    std::istringstream lines(text);
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // Each header line switches the flag on or off, so a key of the same name in another
            // section is not taken.
            inSection = line == "[" + section + "]";
            continue;
        }
        std::size_t equals = line.find('=');
        // The first '=' ends the key, so a value may itself contain '='. With duplicate keys the
        // first one in the section wins.
        if (inSection && equals != std::string::npos && line.substr(0, equals) == key) return line.substr(equals + 1);
    }
    return "";
}

constexpr std::uint32_t kStatusBoxColour = 0xFF0000;
// JPEG and the 8-bit screen's palette keep a solid colour within this.
constexpr int kColourTolerance = 48;
// A picture counts as shown when this share of its pixels is on the screen.
constexpr double kShownShare = 0.5;
constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 48;

// Compares blue, green and red separately and ignores the top byte. With tolerance 48, channel
// values 0xFF and 0xD0 still match, being 47 apart.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

}  // namespace

// pictures_ is built from windows_, which works because the class declares windows_ first: members
// are initialised in the order of declaration.
SaverScenario::SaverScenario(std::string programPath)
    : programPath_(std::move(programPath)), pictures_(windows_.file("pictures")) {
    mkdir(pictures_.c_str(), 0700);
}

void SaverScenario::AddPicture(const std::string& name, std::uint32_t colour, bool progressive) {
    JpegSpec spec;
    spec.width = kPictureWidth;
    spec.height = kPictureHeight;
    spec.progressive = progressive;
    spec.pixel = [colour](int, int) {
        // Each cast keeps the low 8 bits, so 0x112233 gives red 0x11, green 0x22 and blue 0x33.
        return Rgb{std::uint8_t(colour >> 16), std::uint8_t(colour >> 8), std::uint8_t(colour)};
    };
    WriteJpeg(Picture(name), spec);
    colours_.emplace_back(name, colour);
}

void SaverScenario::AddBrokenPicture(const std::string& name) {
    // The decoder refuses it at its first bytes. (A cut-off JPEG would load:
    // the decoder fills the missing rows and only warns.)
    WriteFile(Picture(name), "this is not a picture\n");
}

std::vector<std::string> SaverScenario::ListedPictures(std::size_t longest) const {
    std::vector<std::string> names;
    std::string pattern = pictures_ + "/*.jpg";
    rtl::find_t entry;
    // The search reports a match with 0; any other result ends the loop, also when no file matches
    // at all.
    for (unsigned r = rtl::dos_findfirst(pattern.c_str(), rtl::A_NORMAL, &entry); r == 0; r = rtl::dos_findnext(&entry))
        if (std::string(entry.name).size() <= longest) names.emplace_back(entry.name);
    return names;
}

void SaverScenario::Set(const std::string& key, const std::string& value) { settings_.emplace_back(key, value); }

void SaverScenario::ShowPicture(const std::string& name) {
    Set("Current Directory", pictures_);
    Set("Current Image", name);
}

void SaverScenario::At(double seconds, const std::string& action) {
    script_ += FormatSeconds(seconds) + " " + action + "\n";
}

std::string SaverScenario::SnapshotAt(double seconds, const std::string& name) {
    // Snapshot builds the same path from the same name, so a test can read the file by name. It
    // exists only once the run has reached that time.
    std::string path = windows_.file(name + ".png");
    At(seconds, "snapshot " + path);
    return path;
}

std::optional<int> SaverScenario::Run(const std::string& screen, double timeoutSeconds) {
    std::string ini = "[" + std::string(kSection) + "]\n";
    // A key set twice gives two lines, in the order of the calls.
    for (const auto& [key, value] : settings_) ini += key + "=" + value + "\n";
    WriteFile(windows_.file("control.ini"), ini);
    std::string scriptPath = windows_.file("script.txt");
    WriteFile(scriptPath, script_);
    std::vector<std::string> argv = {programPath_,
                                     "--display=headless",
                                     "--clock=simulated",
                                     "--screen=" + screen,
                                     "--windir=" + windows_.path(),
                                     "--script=" + scriptPath,
                                     "--timeout=" + FormatSeconds(timeoutSeconds),
                                     "/s"};
    std::string output;
    std::optional<int> code = RunCommand(argv, {}, kWallClockLimit, &output);
    // Written also when there is no exit code, so Log can help to explain a run that was killed.
    WriteFile(windows_.file("run.log"), output);
    return code;
}

std::string SaverScenario::Setting(const std::string& key) const { return ProfileValue(ControlIni(), kSection, key); }

std::string SaverScenario::ControlIni() const { return ReadFile(windows_.file("control.ini")); }

bool SaverScenario::Snapshot(const std::string& name, testing_support::Picture* picture) const {
    std::string error;
    return ReadPng(windows_.file(name + ".png"), picture, &error);
}

std::string SaverScenario::ShownIn(const std::string& snapshotName) const {
    testing_support::Picture picture;
    if (!Snapshot(snapshotName, &picture)) return "<no snapshot>";
    const int needed = int(kShownShare * kPictureWidth * kPictureHeight);
    std::string best;
    // Starting one below the needed count lets the strict comparison accept exactly half a
    // picture: 0.5 * 64 * 48 is 1536, so 1535 pixels are too few. Between equal counts the picture
    // added first stays.
    int bestCount = needed - 1;
    for (const auto& [name, colour] : colours_) {
        int count = CountPixelsNear(picture, colour, kColourTolerance);
        if (count > bestCount) best = name, bestCount = count;
    }
    if (!best.empty()) return best;
    // Reached only when no picture covers enough. One pixel of the box's red is enough, with a
    // narrower tolerance than for pictures.
    if (CountPixelsNear(picture, kStatusBoxColour, 8) > 0) return kStatusTextShown;
    return "";
}

std::string SaverScenario::Log() const { return ReadFile(windows_.file("run.log")); }

int CountPixelsNear(const testing_support::Picture& picture, std::uint32_t colour, int tolerance) {
    int count = 0;
    for (std::uint32_t pixel : picture.xrgb) count += Near(pixel, colour, tolerance) ? 1 : 0;
    return count;
}

int CountNonBlack(const testing_support::Picture& picture) {
    int count = 0;
    for (std::uint32_t pixel : picture.xrgb) count += (pixel & 0xFFFFFF) != 0 ? 1 : 0;
    return count;
}

}  // namespace testing_support
