/*
 * Finds the help viewer and help books by testing a few paths built from the running program's own
 * location. The path helpers only cut strings, while the checks ask the file system, so a result
 * names something that existed at that moment. Candidates are tried in order and the first match
 * wins; an empty string reports that there was none.
 */
#include "help/help_locations.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <initializer_list>

namespace platform::help {
namespace {

bool IsDirectory(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsExecutableFile(const std::string& path) {
    struct stat status {};
    // Folders can carry the execute permission too, so the regular file test is needed beside it.
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // "/app" gives "/", not an empty string; "/opt/bin/app" gives "/opt/bin".
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Without a slash, npos + 1 wraps to 0 and the whole path is the name.
std::string FileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string WithoutExtension(const std::string& name) {
    std::size_t dot = name.rfind('.');
    // Only the last extension goes, and a leading dot is not one: "a.b.hlp" gives "a.b", ".guide"
    // stays.
    return dot == 0 || dot == std::string::npos ? name : name.substr(0, dot);
}

// The folder's absolute path without "." and ".." parts.
std::string Resolved(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

std::string ProgramPath() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, std::size_t(length)) : std::string();
}

std::string FindViewer() {
    std::string program = ProgramPath();
    std::string folder = FolderOf(program);
    for (const std::string& candidate :
         {folder + "/" + kViewerProgram, folder + "/../libexec/" + FileNameOf(program) + "/" + kViewerProgram}) {
        if (IsExecutableFile(candidate)) return candidate;
    }
    return {};
}

std::string FindBook(const std::string& helpFile) {
    if (helpFile.find('/') != std::string::npos) return IsDirectory(helpFile) ? Resolved(helpFile) : std::string();
    std::string program = ProgramPath();
    std::string folder = FolderOf(program);
    std::string name = helpFile.empty() ? FileNameOf(program) : WithoutExtension(helpFile);
    // Tested after the extension is cut, since "..hlp" has by then become ".". Such names would
    // lead the candidates below to other folders than a book's own.
    if (name.empty() || name == "." || name == "..") return {};
    for (const std::string& candidate : {folder + "/" + name + ".help", folder + "/../share/" + name + "/help"}) {
        if (IsDirectory(candidate)) return Resolved(candidate);
    }
    return {};
}

}  // namespace platform::help
