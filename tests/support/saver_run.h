// One run of bin/qjpeg as a user starts it, headless on the simulated clock:
// any argument text, timed input, extra environment; the exit code and the
// snapshots it took afterwards.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "xvfb.h"

namespace testing_support {

class SaverRun {
public:
#ifdef QJ_BINARY_DIR
    SaverRun() : SaverRun(QJ_BINARY_DIR "/qjpeg") {}
#endif
    explicit SaverRun(std::string programPath);

    const std::string& WindowsDir() const { return windows_.path(); }
    // The whole control.ini written before the run (none when never called).
    void WriteControlIni(const std::string& text);
    // A line of the script at a time of the platform clock ("key SPACE").
    void At(double seconds, const std::string& action);
    // A snapshot at that time, read back after the run by Snapshot(name).
    void SnapshotAt(double seconds, const std::string& name);
    // The screen as the run ends, read back by Snapshot(name).
    void SnapshotAtEnd(const std::string& name) { endSnapshot_ = name; }
    // "NAME=value" added to the program's environment.
    void AddEnvironment(const std::string& assignment) { environment_.push_back(assignment); }

    // Runs the program with `argumentText` as its whole argument text (one
    // argument, blanks kept; none when empty). The exit code; nothing when it
    // could not start or had to be killed.
    std::optional<int> Run(const std::string& argumentText, double timeoutSeconds = 30,
                           const std::string& screen = "640x480x24");

    bool Snapshot(const std::string& name, Picture* picture) const;
    std::string Log() const;

private:
    std::string programPath_;
    TempDir windows_;
    std::string script_;
    std::vector<std::string> environment_;
    std::string endSnapshot_;
};

}  // namespace testing_support
