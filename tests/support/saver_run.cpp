#include "saver_run.h"

#include <chrono>
#include <sstream>

#include "run_program.h"

namespace testing_support {
namespace {

// Wall-clock bound for one simulated run; the simulated timeout ends it first.
constexpr std::chrono::milliseconds kWallClockLimit(120000);

std::string FormatSeconds(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

}  // namespace

SaverRun::SaverRun(std::string programPath) : programPath_(std::move(programPath)) {}

void SaverRun::WriteControlIni(const std::string& text) { WriteFile(windows_.file("control.ini"), text); }

void SaverRun::At(double seconds, const std::string& action) {
    script_ += FormatSeconds(seconds) + " " + action + "\n";
}

void SaverRun::SnapshotAt(double seconds, const std::string& name) {
    At(seconds, "snapshot " + windows_.file(name + ".png"));
}

std::optional<int> SaverRun::Run(const std::string& argumentText, double timeoutSeconds, const std::string& screen) {
    std::string scriptPath = windows_.file("script.txt");
    WriteFile(scriptPath, script_);
    std::vector<std::string> argv = {programPath_,
                                     "--display=headless",
                                     "--clock=simulated",
                                     "--screen=" + screen,
                                     "--windir=" + windows_.path(),
                                     "--script=" + scriptPath,
                                     "--timeout=" + FormatSeconds(timeoutSeconds)};
    if (!endSnapshot_.empty()) argv.push_back("--snapshot-at-end=" + windows_.file(endSnapshot_ + ".png"));
    if (!argumentText.empty()) argv.push_back(argumentText);
    std::string output;
    std::optional<int> code = RunCommand(argv, environment_, kWallClockLimit, &output);
    WriteFile(windows_.file("run.log"), output);
    return code;
}

bool SaverRun::Snapshot(const std::string& name, Picture* picture) const {
    std::string error;
    return ReadPng(windows_.file(name + ".png"), picture, &error);
}

std::string SaverRun::Log() const { return ReadFile(windows_.file("run.log")); }

}  // namespace testing_support
