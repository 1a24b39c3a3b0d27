/*
 * Decides what the typed text means by a chain of tests in which the first that applies wins.
 * InterpretOk resolves the text to a full path, looks for a directory, then for a pattern, and
 * takes what remains as a file name to check against the flags and buffer sizes. It only returns
 * an outcome and leaves showing or storing it to the caller.
 */
#include "commdlg/ok_choice.h"

#include <climits>

#include "commdlg/directory_listing.h"
#include "commdlg/file_paths.h"
#include "platform/commdlg.h"

namespace platform::commdlg {
namespace {

OkOutcome Refused(Refusal why, std::string path, std::string name) {
    OkOutcome out;
    out.kind = OkKind::Refuse;
    out.refusal = why;
    out.path = std::move(path);
    out.name = std::move(name);
    return out;
}

OkOutcome Directory(OkKind kind, std::string directory, std::string pattern = {}) {
    OkOutcome out;
    out.kind = kind;
    out.directory = std::move(directory);
    out.pattern = std::move(pattern);
    return out;
}

// A typed name without an extension gets the default one, unless a file of
// that very name exists.
std::string WithDefaultExtension(const OkRequest& request, const std::string& path) {
    std::string name = LastPartOf(path);
    // With "jpg" as the default, "photo" becomes "photo.jpg", but stays "photo" if that path
    // exists.
    if (request.defaultExtension.empty() || ExtensionStart(name) != std::string::npos || Exists(path)) return path;
    return path + "." + request.defaultExtension;
}

}  // namespace

OkOutcome InterpretOk(const OkRequest& request) {
    std::string typed = TrimBlanks(request.typed);
    if (typed.empty()) return {};
    std::string path = ResolvePath(request.directory, typed, request.home);
    // Tested before the wildcards, so an existing directory with '*' or '?' in its name is opened
    // and not taken for a pattern.
    if (IsDirectory(path)) return Directory(OkKind::ShowDirectory, path);
    // The slash has to be looked for in `typed`, because normalizing has removed it from `path`.
    if (typed.back() == '/') return Refused(Refusal::PathMissing, path, "");
    std::string directory = ParentOf(path);
    std::string name = LastPartOf(path);
    if (HasWildcards(name)) {
        if (!IsDirectory(directory)) return Refused(Refusal::PathMissing, directory, name);
        return Directory(OkKind::UsePattern, directory, name);
    }
    if ((request.flags & OFN_PATHMUSTEXIST) && !IsDirectory(directory))
        return Refused(Refusal::PathMissing, directory, name);
    // The extension is added before the checks below, so that they see the name that would be
    // returned.
    path = WithDefaultExtension(request, path);
    name = LastPartOf(path);
    if (name.size() > NAME_MAX) return Refused(Refusal::InvalidName, path, name);
    if ((request.flags & OFN_FILEMUSTEXIST) && !IsFile(path)) return Refused(Refusal::FileMissing, path, name);
    // One byte more for the terminating zero: a name of 12 bytes needs a title buffer of 13.
    if (request.maxFileTitle > 0 && name.size() + 1 > request.maxFileTitle)
        return Refused(Refusal::NameTooLong, path, name);
    OkOutcome out;
    out.kind = path.size() + 1 > request.maxFile ? OkKind::TooSmall : OkKind::Accept;
    out.path = path;
    out.name = name;
    return out;
}

}  // namespace platform::commdlg
