#include "platform/share/Launch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// What the watcher reports through the pipe: the program could not be run (value: errno),
// or it ended (value: its wait status).
struct Report {
    char kind;  // 'E' or 'X'
    int value;
};

void Send(int fd, char kind, int value) {
    Report r{kind, value};
    ssize_t ignored = write(fd, &r, sizeof r);
    (void)ignored;
}

// Runs in the forked child, so only calls that are safe after a fork: the child at once
// leaves a watcher behind (reaped by init, so the game has no zombie to wait for), which
// starts the program and reports how it ended.
[[noreturn]] void Watch(char* const* args, int report) {
    setsid();
    if (fork() != 0) _exit(0);
    signal(SIGPIPE, SIG_IGN);  // the game may have stopped listening
    pid_t program = fork();
    if (program == 0) {
        execvp(args[0], args);
        Send(report, 'E', errno);
        _exit(127);
    }
    if (program < 0) {
        Send(report, 'E', errno);
        _exit(0);
    }
    int status = 0;
    while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    Send(report, 'X', status);
    _exit(0);
}

std::string Ended(const std::string& name, int status) {
    if (WIFEXITED(status))
        return name + " exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return name + " was ended by signal " + std::to_string(WTERMSIG(status));
    return name + " ended abnormally";
}

}  // namespace

bool RunOpener(const std::vector<std::string>& argv, double patience, std::string& error) {
    if (argv.empty()) {
        error = "nothing to start";
        return false;
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = "cannot start " + argv[0] + ": " + std::strerror(errno);
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        error = "cannot start " + argv[0] + ": " + std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        Watch(args.data(), report[1]);
    }
    close(report[1]);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    pollfd wait{report[0], POLLIN, 0};
    int ready;
    do {
        ready = poll(&wait, 1, static_cast<int>(patience * 1000));
    } while (ready < 0 && errno == EINTR);
    Report r{};
    ssize_t got = 0;
    if (ready > 0) {
        do {
            got = read(report[0], &r, sizeof r);
        } while (got < 0 && errno == EINTR);
    }
    close(report[0]);
    if (ready == 0) return true;  // still running: it keeps what it opened in front
    if (got != static_cast<ssize_t>(sizeof r)) {
        error = argv[0] + ": its watcher ended without a report";
        return false;
    }
    if (r.kind == 'E') {
        error = "cannot start " + argv[0] + ": " + std::strerror(r.value);
        return false;
    }
    if (WIFEXITED(r.value) && WEXITSTATUS(r.value) == 0) return true;
    error = Ended(argv[0], r.value);
    return false;
}

}  // namespace platform
