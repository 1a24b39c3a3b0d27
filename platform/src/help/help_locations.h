// Where the help viewer and the help books are, found from the place of the
// running program, so that a build tree (everything beside the program) and
// an installed tree (bin/, libexec/ and share/ below one prefix) both work
// without settings:
//   the viewer:  DIR/helpview, else DIR/../libexec/NAME/helpview
//   a book NAME: DIR/NAME.help/, else DIR/../share/NAME/help/
// where DIR is the program's folder and NAME its file name (for the
// program's own help) or the help file name the program gives.
#pragma once

#include <string>

namespace platform::help {

inline constexpr const char* kViewerProgram = "helpview";

// The running program's own path, and its folder and file name.
std::string ProgramPath();

// The viewer's path; empty when it is in neither place.
std::string FindViewer();

// The folder of the help book that a help file name asks for: the empty
// name is the program's own help, a name with a '/' is a folder of topic
// files by path (made absolute), any other name is looked up as above
// without its extension. Empty when no such book is installed.
std::string FindBook(const std::string& helpFile);

}  // namespace platform::help
