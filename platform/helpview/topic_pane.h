// The pane that shows a topic's body: white, scrolled by whole lines with a
// scroll bar at its right, links drawn green and underlined; a click on a
// link asks the viewer to follow it.
#pragma once

#include <string>

#include "help_book.h"
#include "platform/window.h"
#include "viewer_fonts.h"

namespace platform::helpview {

using FollowLink = void (*)(const std::string& topicName);

// Makes the pane, a child of `parent` at `place` (one per viewer).
HWND CreateTopicPane(HWND parent, const RECT& place, const ViewerFonts& fonts, FollowLink follow);

// Shows `topic` from its top.
void ShowInPane(const Topic& topic);

// Moves the pane to `place` and lays the topic out again for its width.
void PlacePane(const RECT& place);

// Scrolls as the scroll bar's codes say (SB_LINEUP ... SB_BOTTOM).
void ScrollPane(WPARAM code);

// The first line shown (0 at the top).
int PaneFirstLine();

}  // namespace platform::helpview
