// What the message queue asks of whoever feeds it input: a cheap look for new
// input on every PeekMessage, the screen shown before the program waits, a
// wait until a deadline, and the clock it stamps messages with. The host loop
// implements it; the window manager knows nothing else of the hosts.
#pragma once

#include <cstdint>
#include <limits>

namespace platform::wm {

// A wait with no timer due.
inline constexpr std::uint64_t kNoDeadline = std::numeric_limits<std::uint64_t>::max();

class QueueFeed {
public:
    // Called by every PeekMessage: brings in whatever input is due. Cheap,
    // never blocks.
    virtual void PollInput() = 0;

    // The program is about to wait for a message: show the screen.
    virtual void Present() = 0;

    // Waits until the platform clock reaches `deadlineMs` (kNoDeadline: no
    // timer is due) or until input arrives, then brings that input in.
    virtual void WaitUntil(std::uint64_t deadlineMs) = 0;

    // The platform clock as the queue sees it, for the times of messages.
    virtual std::uint64_t NowMs() = 0;

    // Forgets the input it holds back (a fresh window manager).
    virtual void Reset() = 0;

protected:
    ~QueueFeed() = default;
};

// The feed in use. The host loop installs itself when the platform loads.
QueueFeed& Feed();
void InstallQueueFeed(QueueFeed* feed);

}  // namespace platform::wm
