#include "help/viewer_launch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace platform::help {
namespace {

// How long a start may take before the caller gives up on it.
constexpr int kStartLimitMs = 10000;
// Descriptors the child arranges are first moved this high, so that putting
// them in place cannot overwrite one another.
constexpr int kHighDescriptor = 100;

// A viewer started from a program in hack mode must not draw into the
// daemon's window: the variable that names it stays behind.
bool PassedOn(const char* assignment) { return std::strncmp(assignment, "XSCREENSAVER_WINDOW=", 20) != 0; }

// argv and envp as execve takes them; the strings live in `storage`.
struct ExecArguments {
    std::vector<std::string> storage;
    std::vector<char*> argv;
    std::vector<char*> envp;
};

void BuildArguments(const std::string& viewer, const std::vector<std::string>& hostOptions, const std::string& address,
                    ExecArguments* out) {
    out->storage = {viewer};
    out->storage.insert(out->storage.end(), hostOptions.begin(), hostOptions.end());
    out->storage.push_back("--");
    out->storage.push_back("ready=" + std::to_string(kReadyDescriptor) + " address=" + address);
    for (std::string& s : out->storage) out->argv.push_back(s.data());
    out->argv.push_back(nullptr);
    for (char** e = environ; *e; ++e) {
        if (PassedOn(*e)) out->envp.push_back(*e);
    }
    out->envp.push_back(nullptr);
}

int High(int fd) {
    if (fd < 0) return -1;
    int high = fcntl(fd, F_DUPFD_CLOEXEC, kHighDescriptor);
    close(fd);
    return high;
}

// In the grandchild, between fork and exec: only calls that are safe there.
[[noreturn]] void BecomeViewer(const ExecArguments& exec, int readyFd, int nullFd, int outFd) {
    dup2(nullFd, 0);
    dup2(outFd, 1);
    dup2(outFd, 2);
    dup2(readyFd, kReadyDescriptor);
    close_range(kReadyDescriptor + 1, ~0U, 0);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int number = 1; number < NSIG; ++number) sigaction(number, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (chdir("/") != 0) _exit(127);
    execve(exec.argv[0], exec.argv.data(), exec.envp.data());
    _exit(127);
}

// The child makes a session of its own and forks the viewer, so that the
// viewer is nobody's child but init's (or the nearest subreaper's).
pid_t ForkDetached(const ExecArguments& exec, int readyFd, int nullFd, int outFd) {
    pid_t child = fork();
    if (child != 0) return child;
    setsid();
    pid_t viewer = fork();
    if (viewer == 0) BecomeViewer(exec, readyFd, nullFd, outFd);
    _exit(viewer < 0 ? 1 : 0);
}

LaunchResult AwaitReadiness(int readFd) {
    pollfd entry{readFd, POLLIN, 0};
    int ready;
    do {
        ready = poll(&entry, 1, kStartLimitMs);
    } while (ready < 0 && errno == EINTR);
    char byte = 0;
    if (ready <= 0 || read(readFd, &byte, 1) != 1) return LaunchResult::Failed;
    if (byte == kReadyListening) return LaunchResult::Listening;
    return byte == kReadyAnotherListens ? LaunchResult::AnotherListens : LaunchResult::Failed;
}

}  // namespace

LaunchResult StartViewer(const std::string& viewer, const std::vector<std::string>& hostOptions,
                         const std::string& address, const std::string& logPath) {
    ExecArguments exec;
    BuildArguments(viewer, hostOptions, address, &exec);
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return LaunchResult::Failed;
    int readFd = pipeFds[0];
    int writeFd = High(pipeFds[1]);
    int nullFd = High(open("/dev/null", O_RDWR | O_CLOEXEC));
    int logFd = logPath.empty() ? -1 : High(open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
    LaunchResult result = LaunchResult::Failed;
    if (writeFd >= 0 && nullFd >= 0) {
        pid_t child = ForkDetached(exec, writeFd, nullFd, logFd >= 0 ? logFd : nullFd);
        close(writeFd);
        writeFd = -1;
        if (child > 0) {
            while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
            }
            result = AwaitReadiness(readFd);
        }
    }
    for (int fd : {readFd, writeFd, nullFd, logFd}) {
        if (fd >= 0) close(fd);
    }
    return result;
}

}  // namespace platform::help
