/*
 * Holds the installed feed; Feed() dereferences it, so InstallQueueFeed must come first.
 */
#include "window/queue_feed.h"

namespace platform::wm {
namespace {

QueueFeed* installed = nullptr;

}  // namespace

QueueFeed& Feed() { return *installed; }

void InstallQueueFeed(QueueFeed* feed) { installed = feed; }

}  // namespace platform::wm
