#include "platform/share/Launch.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool LaunchDetached(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "nothing to start";
        return false;
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The pipe closes on a successful exec; an errno written into it means exec failed.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("cannot start ") + argv[0] + ": " + std::strerror(errno);
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        error = std::string("cannot start ") + argv[0] + ": " + std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // A grandchild runs the program, so it never becomes a zombie of the game.
        close(report[0]);
        setsid();
        if (fork() == 0) {
            execvp(args[0], args.data());
            int code = errno;
            ssize_t ignored = write(report[1], &code, sizeof code);
            (void)ignored;
        }
        _exit(0);
    }
    close(report[1]);
    waitpid(child, nullptr, 0);
    int code = 0;
    ssize_t got;
    do {
        got = read(report[0], &code, sizeof code);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof code)) {
        error = std::string("cannot start ") + argv[0] + ": " + std::strerror(code);
        return false;
    }
    return true;
}

}  // namespace platform
