/*
 * Keeps one watched descriptor for the process; the queue either polls it without blocking and
 * runs its handler, or waits on it together with the end signals.
 */
#include "host/descriptor_watch.h"

#include <poll.h>

#include <cerrno>

#include "host/end_signals.h"

namespace platform::host {
namespace {

struct Watch {
    int fd = -1;
    std::function<void()> onReadable;
    int idleLimitMs = 0;
};

Watch& TheWatch() {
    static Watch watch;
    return watch;
}

bool Readable(int fd, int limitMs) {
    pollfd entries[2] = {{fd, POLLIN, 0}, {EndSignalFd(), POLLIN, 0}};
    int result;
    do {
        // Before the end-signal pipe exists its descriptor is -1, and only the first entry is
        // polled. An interrupted poll starts again with the full limit.
        result = poll(entries, entries[1].fd >= 0 ? 2 : 1, limitMs);
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

}  // namespace

void WatchDescriptor(int fd, std::function<void()> onReadable, int idleLimitMs) {
    TheWatch() = Watch{fd, std::move(onReadable), idleLimitMs};
}

bool DescriptorWatched() { return TheWatch().fd >= 0; }

void ServeWatchedDescriptor() {
    Watch& watch = TheWatch();
    if (watch.fd < 0) return;
    pollfd entry{watch.fd, POLLIN, 0};
    // The zero timeout keeps this from blocking.
    if (poll(&entry, 1, 0) <= 0 || !watch.onReadable) return;
    std::function<void()> handler = watch.onReadable;  // the handler may end the watch
    handler();
}

bool AwaitWatchedDescriptor() { return DescriptorWatched() && Readable(TheWatch().fd, TheWatch().idleLimitMs); }

}  // namespace platform::host
