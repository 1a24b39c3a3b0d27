// A descriptor whose input wakes the program, for a program of the platform
// that serves requests from other processes (the help viewer): while one is
// watched, the queue's waits also end when it becomes readable, and its
// handler then runs from the queue, like input arriving.
#pragma once

#include <functional>

namespace platform::host {

// Watches `fd` from now on (-1: nothing). `onReadable` must take what is
// waiting, or it runs again at once. On the simulated clock a wait with no
// timer or scripted action ahead waits for the descriptor in real time, at
// most `idleLimitMs`; then the run ends as one with nothing left to wait for.
void WatchDescriptor(int fd, std::function<void()> onReadable, int idleLimitMs);

bool DescriptorWatched();

// Waits for the descriptor (or an end signal) at most the idle limit of real
// time; false when the time passed first.
bool AwaitWatchedDescriptor();

// Runs the handler when the descriptor is readable now. Cheap.
void ServeWatchedDescriptor();

}  // namespace platform::host
