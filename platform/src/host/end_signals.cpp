#include "host/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "platform/host_input.h"

namespace platform::host {
namespace {

std::atomic<int> signalsReceived{0};
std::atomic<bool> pending{false};
int pipeFds[2] = {-1, -1};

extern "C" void OnEndSignal(int number) {
    if (signalsReceived.fetch_add(1) > 0) _exit(128 + number);  // the second one: no more waiting
    pending.store(true);
    char byte = 1;
    ssize_t ignored = write(pipeFds[1], &byte, 1);  // wakes a waiting backend; a full pipe is awake already
    (void)ignored;
}

}  // namespace

void InstallEndSignals() {
    if (pipeFds[0] >= 0) return;
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeFds[0] = pipeFds[1] = -1;
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

int EndSignalFd() { return pipeFds[0]; }

bool EndSignalPending() { return pending.load(std::memory_order_relaxed); }

void DeliverEndSignal() {
    if (!pending.load(std::memory_order_relaxed)) return;
    if (PostEndRequest()) pending.store(false);  // without a window yet it waits for the next poll
}

void ConsumeEndSignalWakeups() {
    if (pipeFds[0] < 0) return;
    char bytes[16];
    while (read(pipeFds[0], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace platform::host
