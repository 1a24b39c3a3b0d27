/*
 * Carries one request and one reply over a Unix stream socket between a program and the viewer.
 * The viewer calls ListenAt once, then AcceptRequest for each connection and Answer to reply and
 * close; the caller does its whole exchange in SendRequest. Both sides derive the socket's name
 * through ViewerAddress, so they meet only if its inputs agree. Each wait for the peer has a time
 * limit, which starts afresh whenever some bytes have moved.
 */
#include "help/viewer_channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/options.h"

namespace platform::help {
namespace {

// How long either end waits for the other's bytes.
constexpr int kExchangeLimitMs = 5000;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Separate processes must get the same value for the same text, which std::hash does not promise.
// The multiplication wraps modulo 2^64.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

// An abstract-namespace address: a leading zero byte, then the name.
socklen_t MakeAddress(const std::string& name, sockaddr_un* address) {
    *address = sockaddr_un{};
    address->sun_family = AF_UNIX;
    // One byte of sun_path is taken by the leading zero; a longer name is cut to what remains.
    std::size_t length = std::min(name.size(), sizeof address->sun_path - 1);
    std::memcpy(address->sun_path + 1, name.data(), length);
    // In the abstract namespace each byte within the length belongs to the name, zeros included.
    // Passing the full structure size would therefore give a different address.
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// Abstract addresses have no file permissions to keep other users out, so the kernel's record of
// the peer's user id decides.
bool PeerIsThisUser(int connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

// Waits until `fd` is ready for `events` or the limit passes.
bool WaitFor(int fd, short events, int limitMs) {
    pollfd entry{fd, events, 0};
    int result;
    do {
        result = poll(&entry, 1, limitMs);
    } while (result < 0 && errno == EINTR);
    // Also true on a hang-up or socket error; the send or recv that follows then reports it.
    return result > 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        if (!WaitFor(fd, POLLOUT, kExchangeLimitMs)) return false;
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
        // could end the process.
        ssize_t written = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// Reads until `done` says the bytes are complete, the peer stops or the
// limit passes.
template <class Done>
bool ReadUntil(int fd, std::string* bytes, std::size_t limit, Done done) {
    char chunk[512];
    while (!done(*bytes)) {
        // The size is tested before a read, so the buffer can pass the limit by up to one chunk:
        // with a limit of 16 it may reach 528 bytes.
        if (bytes->size() > limit || !WaitFor(fd, POLLIN, kExchangeLimitMs)) return false;
        ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return false;
        bytes->append(chunk, std::size_t(got));
    }
    return true;
}

}  // namespace

std::string DisplayKey() {
    if (Options().display == DisplayKind::Headless) return "headless";
    // X goes first when both variables are set. The prefixes keep equal names on the two systems
    // apart.
    std::string x = Environment("DISPLAY");
    return x.empty() ? "wayland:" + Environment("WAYLAND_DISPLAY") : "x11:" + x;
}

std::string ViewerAddress(const std::string& displayKey, const std::string& windowsDir) {
    char name[64];
    // At most 14 + 10 + 1 + 16 = 41 characters for a 32-bit user id, so the buffer holds it. The
    // newline keeps the two hashed strings from running together, as "ab" with "c" and "a" with
    // "bc" would.
    std::snprintf(name, sizeof name, "platform-help-%u-%016llx", unsigned(getuid()),
                  static_cast<unsigned long long>(Fnv1a(displayKey + '\n' + windowsDir)));
    return name;
}

int ListenAt(const std::string& name, bool* inUse) {
    *inUse = false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    sockaddr_un address;
    socklen_t length = MakeAddress(name, &address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 16) != 0) {
        *inUse = errno == EADDRINUSE;
        // Closed only after errno has been examined, since close may change it.
        close(fd);
        return -1;
    }
    return fd;
}

bool AcceptRequest(int listener, int* connection, HelpRequest* request) {
    // On Linux the new descriptor does not inherit the listener's non-blocking mode, so the flag
    // is given again.
    int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return false;
    std::string bytes;
    DecodeResult result = DecodeResult::Incomplete;
    bool read = PeerIsThisUser(fd) && ReadUntil(fd, &bytes, kLongestRequest, [&](const std::string& b) {
                    result = DecodeRequest(b, request);
                    return result != DecodeResult::Incomplete;
                });
    // Reading also stops on a malformed request, so a successful read alone is not enough. On
    // success the caller owns the descriptor until Answer closes it.
    if (!read || result != DecodeResult::Complete) {
        close(fd);
        return false;
    }
    *connection = fd;
    return true;
}

void Answer(int connection, bool taken) {
    WriteAll(connection, taken ? kReplyTaken : kReplyRefused);
    close(connection);
}

SendResult SendRequest(const std::string& name, const HelpRequest& request) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return SendResult::NoViewer;
    sockaddr_un address;
    socklen_t length = MakeAddress(name, &address);
    std::string reply;
    // The order matters: the peer's user is checked before the request is sent. A reply without a
    // newline fails the exchange and counts as no viewer.
    bool exchanged = connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && PeerIsThisUser(fd) &&
                     WriteAll(fd, EncodeRequest(request)) &&
                     ReadUntil(fd, &reply, 16, [](const std::string& r) { return r.find('\n') != std::string::npos; });
    close(fd);
    if (!exchanged) return SendResult::NoViewer;
    // A complete reply other than the accepting one, even an unknown one, counts as a refusal.
    return reply == kReplyTaken ? SendResult::Taken : SendResult::Refused;
}

}  // namespace platform::help
