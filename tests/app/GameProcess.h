// Runs the game binary as a separate process, as a player's shell would: the tests that need
// a real process (exit codes, two copies on one store, kills) share these helpers.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testgame {

// Starts the game with `args` (the binary is put first), its stdout and stderr both going to
// `logFile`, in the test's environment or in `env`; -1 when it cannot be started. `prefix`, when
// given, is a program (an absolute path) and its arguments that run the game.
inline pid_t StartGame(std::vector<std::string> args, const std::filesystem::path& logFile,
                       char* const* env = environ, const std::vector<std::string>& prefix = {}) {
    args.insert(args.begin(), LOTTO_BINARY);
    args.insert(args.begin(), prefix.begin(), prefix.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status, or 128 + the signal that ended it.
inline int WaitGame(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

struct GameRun {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs the game to its end; "{script}" in `args` names a file holding `script`.
inline GameRun RunGame(std::vector<std::string> args, const std::string& script = "",
                       const std::vector<std::string>& prefix = {}) {
    static int serial = 0;
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("lotto-game-run-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(folder);
    const auto scriptFile = folder / "case.script", logFile = folder / "out.txt";
    std::ofstream(scriptFile) << script;
    for (auto& a : args)
        if (a == "{script}") a = scriptFile.string();
    GameRun run;
    run.status = WaitGame(StartGame(args, logFile, environ, prefix));
    run.output = ReadText(logFile);
    std::filesystem::remove_all(folder);
    return run;
}

}  // namespace testgame
