// The viewer's one top-level window: a button bar (Contents, Back), the
// shown topic's title in a band that does not scroll, and the topic pane
// below it. It shows what requests ask for, follows links, and keeps the
// way back through the topics shown from the current book.
#pragma once

#include <string>

#include "help/help_request.h"
#include "platform/window.h"

namespace platform::helpview {

// Makes the window, covering the screen, and shows it.
HWND CreateViewerFrame(HINSTANCE instance);

// Shows what the request asks for (HELP_QUIT closes the window).
void Perform(const help::HelpRequest& request);

// The name of the topic shown ("notice" for the viewer's own notices), and
// its title; empty before the first request.
std::string ShownTopicName();
std::string ShownTitle();

}  // namespace platform::helpview
