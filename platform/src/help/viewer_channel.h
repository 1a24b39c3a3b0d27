// Where a program's help requests meet the help viewer: a local socket in
// the abstract namespace, one per user, display and Windows directory, so
// that every program of the platform on one display shares one viewer and
// tests with a Windows directory of their own share none. Both ends check
// that the other runs as the same user.
#pragma once

#include <string>

#include "help/help_request.h"

namespace platform::help {

// The display this process shows on: "headless", or the X or Wayland
// display it reaches.
std::string DisplayKey();

// The viewer's address for this user, `displayKey` and `windowsDir`.
std::string ViewerAddress(const std::string& displayKey, const std::string& windowsDir);

// Viewer side: a listening, non-blocking descriptor at `address`, or -1;
// `inUse` tells that another viewer listens there already.
int ListenAt(const std::string& address, bool* inUse);

// Viewer side: accepts a waiting connection and reads its request within a
// short time. false when none waits, or nothing well-formed from this user
// came (that connection is closed then).
bool AcceptRequest(int listener, int* connection, HelpRequest* request);
// Answers and closes the connection.
void Answer(int connection, bool taken);

enum class SendResult { Taken, Refused, NoViewer };

// Caller side: hands `request` to the viewer at `address` and waits (a few
// seconds at most) for its answer. NoViewer when none listens there or it
// does not answer.
SendResult SendRequest(const std::string& address, const HelpRequest& request);

}  // namespace platform::help
