// What the viewer tells a test, when HELP_VIEWER_TRACE names a folder: each
// request it takes and each topic it shows, as lines of requests.log, and a
// snapshot of its window after each topic, shown-N.png.
#pragma once

#include <string>

#include "help/help_request.h"
#include "platform/types.h"

namespace platform::helpview {

bool Tracing();
void TraceLine(const std::string& line);
void TraceRequest(const help::HelpRequest& request);
// Writes the viewer's window `frame` as it is now to the next shown-N.png
// and logs "shown N NAME TITLE".
void TraceShown(HWND frame, const std::string& topicName, const std::string& title);

}  // namespace platform::helpview
