#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace testing_support {
namespace {

struct Pipes {
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
};

bool OpenPipes(Pipes* p) { return pipe2(p->out, O_CLOEXEC) == 0 && pipe2(p->err, O_CLOEXEC) == 0; }

// In the child: stdin from /dev/null, stdout and stderr into the pipes.
void RedirectChild(const Pipes& p) {
    int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, STDIN_FILENO);
    dup2(p.out[1], STDOUT_FILENO);
    dup2(p.err[1], STDERR_FILENO);
}

// In the parent: reads both pipes to their ends, then reaps the child.
ProgramResult Collect(pid_t pid, Pipes& p) {
    close(p.out[1]);
    close(p.err[1]);
    ProgramResult result;
    pollfd fds[2] = {{p.out[0], POLLIN, 0}, {p.err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, std::size_t(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& added : extra) {
        std::string name = added.substr(0, added.find('=') + 1);
        std::erase_if(env, [&](const std::string& v) { return v.rfind(name, 0) == 0; });
        env.push_back(added);
    }
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = MergedEnvironment(environment);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envPointers = Pointers(env);
    Pipes p;
    if (!OpenPipes(&p)) return {};
    pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        RedirectChild(p);
        execve(program.c_str(), argvPointers.data(), envPointers.data());
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(errno));
        _exit(127);
    }
    return Collect(pid, p);
}

ProgramResult RunInChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    Pipes p;
    if (!OpenPipes(&p)) return {};
    pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        RedirectChild(p);
        int code = body();
        std::fflush(nullptr);
        _exit(code);
    }
    return Collect(pid, p);
}

}  // namespace testing_support
