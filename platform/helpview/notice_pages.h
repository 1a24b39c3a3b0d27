// The pages the viewer shows when it has no topic to show: no help book, a
// book it cannot read, a context the book does not answer.
#pragma once

#include <string>

#include "help_book.h"

namespace platform::helpview {

Topic NoHelpPage();
Topic UnreadableBookPage(const std::string& problem);
// With a link to the contents page.
Topic MissingContextPage(DWORD context);

}  // namespace platform::helpview
