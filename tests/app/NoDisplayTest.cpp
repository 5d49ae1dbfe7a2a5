// The window's game with no display to show it on: it says so and stops with a failure,
// instead of playing on unseen through a video driver that draws nowhere.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/GameProcess.h"

namespace {

// The test's environment without a way to a display: no X or Wayland display named, no
// driver chosen, and a runtime folder without Wayland's default socket.
std::vector<std::string> EnvironmentWithoutDisplay(const std::filesystem::path& runtimeDir) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "SDL_VIDEODRIVER" &&
            name != "XDG_RUNTIME_DIR")
            env.push_back(entry);
    }
    env.push_back("XDG_RUNTIME_DIR=" + runtimeDir.string());
    return env;
}

TEST(NoDisplay, TheWindowedGameFailsWithTheReasonInsteadOfRunningUnseen) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("lotto-no-display-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "runtime");
    std::vector<std::string> env = EnvironmentWithoutDisplay(folder / "runtime");
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    const auto log = folder / "out.txt";
    const pid_t pid = testgame::StartGame({"--store", ":memory:"}, log, envp.data());
    ASSERT_GT(pid, 0);
    int status = 0;
    pid_t ended = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const std::string output = testgame::ReadText(log);
    std::filesystem::remove_all(folder);

    ASSERT_EQ(ended, pid) << "the game still ran after 30 s with no display:\n" << output;
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_NE(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("[error] no display for the window"), std::string::npos) << output;
}

}  // namespace
