/*
 * Works out the per-user settings folder, creates it on demand and places bare file names in it.
 * WindowsDirectory computes the path afresh on each call and touches no disk;
 * EnsureWindowsDirectory does the creating. GetWindowsDirectory calls both, so asking for the path
 * also makes the folder.
 */
#include "kernel/windows_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/identity.h"
#include "core/options.h"
#include "platform/profile.h"

namespace platform {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one look alike, so either makes the callers go on to their
    // next choice.
    return value == nullptr ? std::string() : std::string(value);
}

std::string HomeDirectory() {
    std::string home = Environment("HOME");
    if (!home.empty()) return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool IsDirectory(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::string WindowsDirectory() {
    if (!Options().windowsDir.empty()) return WithoutTrailingSlashes(Options().windowsDir);
    std::string fromEnvironment = Environment(EnvironmentVariable("WINDIR").c_str());
    if (!fromEnvironment.empty()) return WithoutTrailingSlashes(fromEnvironment);
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty()) config = HomeDirectory() + "/.config";
    return WithoutTrailingSlashes(config) + "/" + SettingsFolderName();
}

bool EnsureWindowsDirectory() {
    std::string path = WindowsDirectory();
    // The search starts at 1 to skip a leading '/'. For "/home/u/.config" the loop handles "/home"
    // and "/home/u". Failures of mkdir are ignored, as the final check decides.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string parent = path.substr(0, slash);
        if (!IsDirectory(parent)) mkdir(parent.c_str(), 0700);
    }
    if (!IsDirectory(path)) mkdir(path.c_str(), 0700);
    return IsDirectory(path);
}

std::string WindowsFilePath(const char* name) {
    if (name == nullptr || *name == '\0') return {};
    if (std::strchr(name, '/') != nullptr) return name;
    return WindowsDirectory() + "/" + name;
}

}  // namespace platform

UINT GetWindowsDirectory(LPSTR buffer, UINT capacity) {
    platform::EnsureWindowsDirectory();
    std::string path = platform::WindowsDirectory();
    // A failure returns the size needed, with the terminating zero; success returns the length
    // without it. For a non-null buffer, a result above `capacity` therefore means nothing was
    // copied.
    if (path.size() + 1 > capacity || buffer == nullptr) return static_cast<UINT>(path.size() + 1);
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<UINT>(path.size());
}
