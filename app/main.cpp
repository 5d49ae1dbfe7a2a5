// lotto-machine: the game. Headless with --headless --script FILE (the automation
// driver); see README.md for every command.
#include <iostream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "app/DrawCommand.h"
#include "app/GameHost.h"
#include "app/Monkey.h"
#include "app/Version.h"
#include "game/data/GameModes.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/store/SettingsStore.h"

namespace {

void Usage(std::ostream& out) {
    // The modes come from their table; finding the assets would log where they are, which
    // is no part of the usage.
    platform::Log::SetEcho(false);
    out << "usage:\n"
           "  lotto-machine [--seed N] [--store PATH|:memory:] [--lang CODE] [--dev-keys]\n"
           "  lotto-machine --headless --script FILE|- [--seed N] [--store PATH|:memory:]\n"
           "                [--lang CODE] [--clock ISO-8601] [--dev-keys]\n"
           "  lotto-machine draw --mode "
        << game::GameModes::Shipped().IdList("|", "|")
        << " [--draws N] [--seed N]\n"
           "                [--from I] [--jobs N] [--csv] [--fairness] [--plot FILE.svg]\n"
           "                [--shard K/N]\n"
           "  lotto-machine draw --read-csv FILE... [--fairness] [--plot FILE.svg] [--csv]\n"
           "  lotto-machine monkey [--seed N] [--seconds GAME_SECONDS] [--runs K]\n"
           "  lotto-machine --help | --version\n";
}

int Main(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        Usage(std::cout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "lotto-machine " << app::kVersion << "\n";
        return 0;
    }
    if (!args.empty() && args[0] == "draw")
        return app::RunDrawCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "monkey")
        return app::RunMonkeyCommand({args.begin() + 1, args.end()});
    platform::HostOptions options;
    options.storePath = platform::DefaultStorePath();
    std::vector<std::string> rest;
    std::string error;
    if (!app::ParseHostOptions(args, options, rest, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    app::LaunchArgs launch;
    std::string unknown;
    if (!app::ParseLaunchArgs(rest, launch, unknown)) {
        std::cerr << "unknown argument " << unknown << "\n";
        Usage(std::cerr);
        return 2;
    }
    // Scripts draw offscreen only when they take a picture, so plain scripts need no GL.
    if (launch.headless && !launch.script.empty())
        return app::RunScriptWithPictures(options, launch.script);
    if (!launch.headless && launch.script.empty()) return app::RunWindow(options);
    Usage(std::cerr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    return app::RunGuarded([&] { return Main(std::vector<std::string>(argv + 1, argv + argc)); });
}
