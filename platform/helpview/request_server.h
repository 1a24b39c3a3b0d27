// Serves the help requests that come to the viewer's address: each is read,
// answered and queued for the viewer's window, which a posted message
// tells. A quit request closes the address before it is answered, so that a
// request after it starts a new viewer instead of reaching this one.
#pragma once

#include "help/help_request.h"
#include "platform/window.h"

namespace platform::helpview {

inline constexpr UINT kRequestMessage = WM_USER + 100;

// How long a viewer on the simulated clock (headless, seen by nobody) waits
// for a request before it ends.
inline constexpr int kHeadlessIdleLimitMs = 60 * 1000;

// Serves `listener` for `window` from now on.
void ServeRequests(int listener, HWND window);
// Closes the listener: later requests find no viewer here.
void StopServing();

// The oldest request not yet taken; false when none waits.
bool TakeRequest(help::HelpRequest* request);

}  // namespace platform::helpview
