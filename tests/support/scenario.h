// One whole run of the saver program, headless on the simulated clock: its
// settings file, its timed input and snapshots, and what it left behind (the
// exit code, the settings file, the snapshots).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "xvfb.h"

namespace testing_support {

class SaverScenario {
public:
#ifdef QJ_BINARY_DIR
    SaverScenario() : SaverScenario(QJ_BINARY_DIR "/qjpeg") {}
#endif
    explicit SaverScenario(std::string programPath);

    // A folder for the run's pictures, and a file path inside it.
    const std::string& PictureDir() const { return pictures_; }
    std::string Picture(const std::string& name) const { return pictures_ + "/" + name; }
    const std::string& WindowsDir() const { return windows_.path(); }

    // Pictures in PictureDir(): of one colour each (0x00RRGGBB), so that a
    // snapshot tells which one is shown; or a file that is no picture.
    void AddPicture(const std::string& name, std::uint32_t colour, bool progressive = false);
    void AddBrokenPicture(const std::string& name);
    // The names of PictureDir()'s JPEG files in the order the platform's
    // directory search gives them, names longer than `longest` left out.
    std::vector<std::string> ListedPictures(std::size_t longest = 19) const;

    // A key of section "ScreenSaver.Quillomere" in control.ini, written
    // before the run in the order given.
    void Set(const std::string& key, const std::string& value);
    void Set(const std::string& key, int value) { Set(key, std::to_string(value)); }
    // The run shows this picture of PictureDir(): "Current Directory" and "Current Image".
    void ShowPicture(const std::string& name);

    // A line of the script: an action at a time of the platform clock
    // ("key A", "move 10 10", "click 5 5").
    void At(double seconds, const std::string& action);
    // A snapshot of the screen at that time; returns its file path.
    std::string SnapshotAt(double seconds, const std::string& name);

    // Runs `qjpeg /s` on a screen "WxHxD" until it ends or the platform clock
    // reaches `timeoutSeconds`. The exit code; nothing when it could not
    // start or had to be killed.
    std::optional<int> Run(const std::string& screen = "640x480x24", double timeoutSeconds = 60);

    // After the run: a key of the saver's section ("" when absent), the
    // whole settings file, a snapshot taken by name (false when missing).
    std::string Setting(const std::string& key) const;
    std::string ControlIni() const;
    bool Snapshot(const std::string& name, testing_support::Picture* picture) const;
    // What a snapshot shows: the name of the added picture that covers most
    // of it, kStatusTextShown when the status text's red box shows and no
    // picture, "" when neither ("<no snapshot>" when it is missing).
    std::string ShownIn(const std::string& snapshotName) const;
    static constexpr const char* kStatusTextShown = "<status text>";
    // What the program printed (for failure messages).
    std::string Log() const;

private:
    std::string programPath_;
    TempDir windows_;
    std::string pictures_;
    std::vector<std::pair<std::string, std::string>> settings_;
    std::string script_;
    std::vector<std::pair<std::string, std::uint32_t>> colours_;
};

// Pixels within `tolerance` of `colour` in every channel (0x00RRGGBB).
int CountPixelsNear(const testing_support::Picture& picture, std::uint32_t colour, int tolerance);
// Pixels that are not black.
int CountNonBlack(const testing_support::Picture& picture);

}  // namespace testing_support
