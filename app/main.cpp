// lotto-machine: the game. Headless with --headless --script FILE (the automation
// driver); see README.md for every command.
#include <iostream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "app/DrawCommand.h"
#include "app/GameHost.h"
#include "app/Version.h"
#include "game/data/CSVReader.h"
#include "platform/core/Resources.h"
#include "platform/store/SettingsStore.h"

namespace {

void Usage(std::ostream& out) {
    out << "usage:\n"
           "  lotto-machine [--seed N] [--store PATH|:memory:] [--lang CODE] [--dev-keys]\n"
           "  lotto-machine --headless --script FILE|- [--seed N] [--store PATH|:memory:]\n"
           "                [--lang CODE] [--clock ISO-8601] [--dev-keys]\n"
           "  lotto-machine draw --mode sel6in45|sel5in60|sel5in90 [--draws N] [--seed N]\n"
           "                [--jobs N] [--csv] [--fairness]\n"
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
    platform::HostOptions options;
    options.storePath = platform::DefaultStorePath();
    std::vector<std::string> rest;
    std::string error;
    if (!app::ParseHostOptions(args, options, rest, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    bool headless = false;
    std::string script;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == "--headless") {
            headless = true;
        } else if (rest[i] == "--script" && i + 1 < rest.size()) {
            script = rest[++i];
        } else {
            std::cerr << "unknown argument " << rest[i] << "\n";
            Usage(std::cerr);
            return 2;
        }
    }
    // Scripts draw offscreen only when they take a picture, so plain scripts need no GL.
    if (headless && !script.empty()) return app::RunScriptWithPictures(options, script);
    if (!headless && script.empty()) return app::RunWindow(options);
    Usage(std::cerr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Main(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const game::TableContractError& e) {
        std::cerr << "[error] the game cannot start: " << e.what() << "\n";
        return 3;
    } catch (const std::exception& e) {
        // Anything else that escapes is a fault of ours: say so rather than abort.
        std::cerr << "[error] lotto-machine stopped: " << e.what() << "\n";
        return 1;
    }
}
