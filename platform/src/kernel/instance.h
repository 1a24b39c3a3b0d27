// Whether another instance of the program runs for this user (the classic
// "previous instance"), decided race-free through locks in the Windows
// directory, so tests with a directory of their own are isolated.
#pragma once

namespace platform {

// Registers this process as a running instance for the rest of its life and
// tells whether another one was registered already. Call once, at start.
// Two simultaneous starts never both learn that they are the first.
bool AnotherInstanceRunning();

}  // namespace platform
