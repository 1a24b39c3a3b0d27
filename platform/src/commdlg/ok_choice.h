// What OK makes of the text in the file name box: another directory to show,
// another pattern to list with, a file chosen, or a refusal the dialog
// explains while it stays open.
#pragma once

#include <cstddef>
#include <string>

#include "platform/types.h"

namespace platform::commdlg {

struct OkRequest {
    std::string directory;  // the one shown
    std::string typed;      // the box's text, as the file system's bytes
    std::string home;
    DWORD flags = 0;
    std::size_t maxFile = 0;       // lpstrFile's bytes, the terminating zero included
    std::size_t maxFileTitle = 0;  // lpstrFileTitle's; 0 when there is none
    std::string defaultExtension;
};

enum class OkKind {
    Nothing,        // an empty box
    ShowDirectory,  // `directory`
    UsePattern,     // list `directory` with `pattern`
    Refuse,         // for `refusal`; the box keeps its text
    TooSmall,       // the full `path` does not fit lpstrFile
    Accept,         // `path`, and its `name`
};

enum class Refusal { None, PathMissing, FileMissing, NameTooLong, InvalidName };

struct OkOutcome {
    OkKind kind = OkKind::Nothing;
    std::string directory;
    std::string pattern;
    std::string path;
    std::string name;
    Refusal refusal = Refusal::None;
};

// Blanks around the text are left out. A path whose directory does not exist
// is refused with OFN_PATHMUSTEXIST, a file that does not exist with
// OFN_FILEMUSTEXIST; a name longer than the title buffer takes is refused
// before a path too long for lpstrFile ends the dialog.
OkOutcome InterpretOk(const OkRequest& request);

}  // namespace platform::commdlg
