// One run of bin/qjpeg as a user starts it (or of another program of the
// platform, by path), headless on the simulated clock, with a Windows
// directory of its own. Before the run: settings in control.ini, pictures,
// timed input, snapshots, extra environment. After it: the exit code, the
// settings file, the snapshots and which picture each one shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "picture.h"
#include "picture_folder.h"
#include "temp_dir.h"

namespace testing_support {

class SaverRun {
public:
#ifdef QJ_BINARY_DIR
    SaverRun() : SaverRun(QJ_BINARY_DIR "/qjpeg") {}
#endif
    explicit SaverRun(std::string programPath);

    const std::string& WindowsDir() const { return windows_.path(); }

    // A folder for the run's pictures, and a file path inside it.
    const std::string& PictureDir() const { return pictures_.path(); }
    std::string PicturePath(const std::string& name) const { return pictures_.file(name); }
    // Pictures in PictureDir(): of one colour each (0x00RRGGBB), so that a
    // snapshot tells which one is shown; or a file that is no picture.
    void AddPicture(const std::string& name, std::uint32_t colour, bool progressive = false) {
        pictures_.Add(name, colour, progressive);
    }
    void AddBrokenPicture(const std::string& name) { pictures_.AddBroken(name); }
    // The names of PictureDir()'s JPEG files (.jpg, .jpeg, .jpe in any letter
    // case) in the order the platform's directory search gives them, names the
    // settings file would change (line breaks, blanks at either end) left out.
    std::vector<std::string> ListedPictures() const { return pictures_.Listed(); }

    // A key of section "ScreenSaver.Quillomere" in control.ini (a key set
    // again takes the new value). The file is written at once with every key
    // set so far, in the order first given; without any the run has no
    // control.ini.
    void Set(const std::string& key, const std::string& value);
    void Set(const std::string& key, int value) { Set(key, std::to_string(value)); }
    // Key "Password" of section "ScreenSaver", written after the saver's
    // section (and rewritten with it).
    void SetPassword(const std::string& value);
    // The run shows this picture of PictureDir(): "Current Directory" and "Current Image".
    void ShowPicture(const std::string& name);

    // Two pictures of one colour each, the first one listed shown, and the
    // rotation that stores the next one as the saver ends ("Change Image" 2);
    // no intro. The names in the directory's order, and the colour of the
    // shown one.
    struct Rotation {
        std::vector<std::string> order;
        std::uint32_t shownColour = 0;
    };
    Rotation RotateOncePerRun();

    // A line of the script: an action at a time of the platform clock
    // ("key A", "move 10 10", "click 5 5").
    void At(double seconds, const std::string& action);
    // Actions one after another, `step` seconds apart from `from`: script
    // lines ("key A", "type text") or "snapshot NAME". Returns the time
    // after the last one.
    double AtEach(const std::vector<std::string>& actions, double from = 1, double step = 0.5);
    // A snapshot of the screen at that time, read back by Snapshot(name);
    // returns its file path.
    std::string SnapshotAt(double seconds, const std::string& name);
    // The screen as the run ends, read back by Snapshot(name).
    void SnapshotAtEnd(const std::string& name) { endSnapshot_ = name; }
    // A script of its own for the next run (the one before is forgotten); the
    // Windows directory, its files and the pictures stay as the run left them.
    void NewScript() {
        script_.clear();
        endSnapshot_.clear();
    }
    // "NAME=value" added to the program's environment.
    void AddEnvironment(const std::string& assignment) { environment_.push_back(assignment); }
    // A host option of the run besides the display, clock, screen, Windows
    // directory, script and timeout ("--memory-cap=1000").
    void AddHostOption(const std::string& option) { hostOptions_.push_back(option); }
    // The program reads `fd` as its stdin (else /dev/null).
    void SetStdin(int fd) { stdinFd_ = fd; }
    // A command that runs the program ("setpriv", its options), put before it.
    void RunUnder(std::vector<std::string> wrapper) { wrapper_ = std::move(wrapper); }

    // Runs the program with `argumentText` as its whole argument text (one
    // argument, blanks kept; none when empty) on a screen "WxHxD" until it
    // ends or the platform clock reaches `timeoutSeconds`. The exit code;
    // nothing when it could not start or had to be killed.
    std::optional<int> Run(const std::string& argumentText, double timeoutSeconds = 30,
                           const std::string& screen = "640x480x24");

    // After the run: a key of the saver's section ("" when absent), the
    // whole settings file, a snapshot taken by name (false when missing).
    std::string Setting(const std::string& key) const;
    // "Password" of section "ScreenSaver"; nothing when the key is absent.
    std::optional<std::string> StoredPassword() const;
    std::string ControlIni() const;
    // How many lines of the settings file set `key`.
    std::size_t KeyCount(const std::string& key) const;
    bool Snapshot(const std::string& name, Picture* picture, std::string* error = nullptr) const;
    // What a snapshot shows: the name of the added picture that covers most
    // of it, kStatusTextShown when the status text's red box shows and no
    // picture, "" when neither ("<no snapshot>" when it is missing).
    std::string ShownIn(const std::string& snapshotName) const;
    static constexpr const char* kStatusTextShown = "<status text>";
    // What the program wrote to stdout and stderr (for failure messages).
    std::string Log() const;

private:
    std::string SnapshotPath(const std::string& name) const { return windows_.file(name + ".png"); }

    std::string programPath_;
    TempDir windows_;
    PictureFolder pictures_;
    void WriteControlIni() const;

    std::vector<std::pair<std::string, std::string>> settings_;
    std::optional<std::string> password_;
    std::string script_;
    std::vector<std::string> environment_;
    std::vector<std::string> hostOptions_;
    std::vector<std::string> wrapper_;
    std::string endSnapshot_;
    int stdinFd_ = -1;
};

}  // namespace testing_support
