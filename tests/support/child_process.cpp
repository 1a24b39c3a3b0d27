/*
 * Starts a child by fork, as a program or as a function of the test, and follows it until its end
 * has been collected. A pipe that closes on exec tells Start whether the program runs: end of file
 * means yes, an error number means that exec failed. Wait then polls for the end and stores the
 * result in the child's status, which Running and Kill build on, so the process is reaped once and
 * no signal goes to a pid that has already been collected.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "poll_until.h"

extern char** environ;

namespace testing_support {

namespace {

using std::chrono::milliseconds;

// Each change must contain a '='. The name is compared with its '=', so "A=1" replaces "A=0" but
// leaves "AB=0" alone; "A=" is no longer than its name and only removes.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    for (const std::string& change : changes) {
        std::string name = change.substr(0, change.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.compare(0, name.size(), name) == 0; });
        if (change.size() > name.size()) env.push_back(change);
    }
    return env;
}

// The pointers lead into the strings' own buffers, so `strings` must stay alive and unchanged
// while they are in use. The null at the end is what exec needs to find the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

int OpenOutput(const std::string& path) {
    if (path.empty()) return open("/dev/null", O_WRONLY | O_CLOEXEC);
    return open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

// The child's two output descriptors: one for both when the paths are equal.
struct Outputs {
    int out = -1;
    int err = -1;

    bool Open(const ChildSpec& desc, std::string* error) {
        out = OpenOutput(desc.outPath);
        // Equal paths share one descriptor, and Close compares the two so that it is not closed
        // twice.
        err = desc.errPath == desc.outPath ? out : OpenOutput(desc.errPath);
        if (out >= 0 && err >= 0) return true;
        *error = "cannot open " + (out < 0 ? desc.outPath : desc.errPath) + ": " + std::strerror(errno);
        Close();
        return false;
    }
    void Close() {
        if (err >= 0 && err != out) close(err);
        if (out >= 0) close(out);
        out = err = -1;
    }
};

// In the child, first thing: it dies with the parent, leads a process group
// of its own (so that Kill reaches its children too), and reads /dev/null
// or `input`.
void SetUpChild(pid_t parent, const Outputs& outputs, int input) {
    // The death signal is only armed from here on. If the parent ended between fork and this call,
    // no signal would come, so the check of the parent's pid on the next line ends the child
    // itself.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    setpgid(0, 0);
    if (input < 0) input = open("/dev/null", O_RDONLY);
    dup2(input, 0);
    // The copies that dup2 makes do not close on exec, unlike the descriptors they come from, so
    // the program keeps its output.
    dup2(outputs.out, 1);
    dup2(outputs.err, 2);
}

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecChild(int keepFd, int reportFd, char** argv, char** envp) {
    // Clearing the flags takes away close-on-exec, so this one descriptor survives into the
    // program.
    if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
    execvpe(argv[0], argv, envp);
    // Reached only when exec failed, as a successful exec does not return.
    int code = errno;
    ssize_t ignored = write(reportFd, &code, sizeof code);  // the parent reads why exec failed
    (void)ignored;
    _exit(127);
}

[[noreturn]] void RunBody(const std::function<int()>& body, int reportFd) {
    close(reportFd);  // the parent stops waiting for an exec error
    int code = body();
    // _exit does not flush stdio, so buffered output of the body would be lost without this. It
    // also skips the exit handlers and static destructors that belong to the test program.
    std::fflush(nullptr);
    _exit(code);
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const ChildSpec& desc, std::string* error) {
    std::vector<std::string> args = desc.argv;
    std::vector<std::string> environment = MergedEnvironment(desc.env);
    // All memory for the arguments and the environment is taken before the fork, because
    // allocating between fork and exec is not async-signal-safe. The strings are copies, as exec
    // wants pointers to writable characters.
    std::vector<char*> argp = Pointers(args), envp = Pointers(environment);
    std::string name = desc.body ? "a child of the test" : desc.argv.empty() ? "nothing" : desc.argv[0];
    Outputs outputs;
    if (!outputs.Open(desc, error)) return nullptr;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        outputs.Close();
        return nullptr;
    }
    std::fflush(nullptr);  // nothing buffered is written twice
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        SetUpChild(parent, outputs, desc.stdinFd);
        if (desc.body) RunBody(desc.body, report[1]);
        ExecChild(desc.keepFd, report[1], argp.data(), envp.data());
    }
    outputs.Close();
    // The parent's writing end must be closed before the read; while it is open, the read would
    // never see end of file and would hang after a successful start.
    close(report[1]);
    int code = 0;
    ssize_t got = pid < 0 ? 0 : read(report[0], &code, sizeof code);  // EOF: it runs
    close(report[0]);
    if (pid < 0 || got == ssize_t(sizeof code)) {
        *error = "cannot start " + name + ": " + std::strerror(pid < 0 ? errno : code);
        // The child that failed to exec ends by itself; this collects it so that no zombie stays
        // behind.
        if (pid > 0) waitpid(pid, nullptr, 0);
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid));
}

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& argv,
                                                  const std::vector<std::string>& env, const std::string& logPath,
                                                  std::string* error, int keepFd) {
    ChildSpec desc;
    desc.argv = argv;
    desc.env = env;
    desc.outPath = desc.errPath = logPath;
    desc.keepFd = keepFd;
    return Start(desc, error);
}

ChildProcess::~ChildProcess() { Kill(); }

// A known status is returned at once, because a process can be collected by waitpid only one time.
// An exit code of 3 gives 3, and an end by SIGKILL (9) gives 128 + 9 = 137. When the limit passes
// first, the status stays empty and the child runs on.
std::optional<int> ChildProcess::Wait(milliseconds limit) {
    PollUntil(
        [&] {
            if (status_) return true;
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        },
        limit);
    return status_;
}

// Relies on PollUntil testing its condition at least once even with a limit of zero.
bool ChildProcess::Running() { return !Wait(milliseconds(0)).has_value(); }

// Does nothing once the end has been collected, since the pid could by then belong to another
// process. Otherwise it can block for about three seconds before it turns to SIGKILL, and it
// returns only after the child has been reaped.
void ChildProcess::Kill() {
    if (status_) return;
    // A polite end first, so that an X server removes its socket and lock.
    // The child leads its own process group, which takes its children too.
    kill(-pid_, SIGTERM);
    kill(pid_, SIGTERM);
    if (Wait(milliseconds(3000))) return;
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = 128 + SIGKILL;
}

std::optional<int> RunWithin(const ChildSpec& desc, milliseconds limit) {
    std::string error;
    std::unique_ptr<ChildProcess> child = ChildProcess::Start(desc, &error);
    // The result is taken before `child` is destroyed; a child still running at the limit gives
    // nothing and is then killed by the destructor.
    return child ? child->Wait(limit) : std::nullopt;
}

}  // namespace testing_support
