// The headless game compiled to WebAssembly, run by node (lotto-machine-web) or started by
// the page (lotto-machine-page). It plays a driver script as `lotto-machine --headless
// --script FILE` does, with the same options and the same output.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "game/data/CSVReader.h"

namespace {

void Usage(std::ostream& out) {
    out << "usage:\n"
           "  lotto-machine-web --headless --script FILE|- [--seed N] [--store PATH|:memory:]\n"
           "                    [--lang CODE] [--clock ISO-8601] [--dev-keys]\n";
}

int Main(const std::vector<std::string>& args) {
    platform::HostOptions options;
    // No default store file: a wasm program has no home folder of its own to keep one in.
    options.storePath = ":memory:";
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
    if (!headless || script.empty()) {
        Usage(std::cerr);
        return 2;
    }
    return app::RunScript(options, script);
}

}  // namespace

int main(int argc, char** argv) {
    // A wasm program does not see node's environment or the page's address: its assets are
    // where its build put them (the source tree for node, the data file on the page).
    setenv("LOTTO_ASSETS", LOTTO_WEB_ASSETS, 0);
    try {
        return Main(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const game::TableContractError& e) {
        std::cerr << "[error] the game cannot start: " << e.what() << "\n";
        return 3;
    } catch (const std::exception& e) {
        std::cerr << "[error] lotto-machine stopped: " << e.what() << "\n";
        return 1;
    }
}
