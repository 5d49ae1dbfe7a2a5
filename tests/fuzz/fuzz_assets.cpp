// The game's start on damaged assets: the first byte picks one of the shipped text assets
// (scene values, layouts, tables), the rest replaces it; the game then starts and plays a
// second. It must either run or refuse a table with TableContractError, as main reports.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "game/data/CSVReader.h"
#include "platform/core/Resources.h"
#include "platform/store/SettingsStore.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

namespace fs = std::filesystem;

struct Assets {
    fs::path folder;
    std::vector<fs::path> files;  // relative to the folder
};

// A copy of the shipped assets, made once per run.
const Assets& Copy() {
    static const Assets assets = [] {
        Assets a;
        a.folder = fs::temp_directory_path() / ("lotto-fuzz-assets-" + std::to_string(getpid()));
        fs::remove_all(a.folder);
        fs::copy(LOTTO_ASSET_DIR, a.folder, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(a.folder)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".cfg" || ext == ".csv"))
                a.files.push_back(fs::relative(entry.path(), a.folder));
        }
        std::sort(a.files.begin(), a.files.end());
        platform::Resources::SetAssetDirectory(a.folder.string());
        return a;
    }();
    return assets;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return -1;
    fuzz::QuietLog();
    const Assets& assets = Copy();
    const fs::path target = assets.folder / assets.files[data[0] % assets.files.size()];
    const std::string original = Read(target);
    Write(target, fuzz::Text(data + 1, size - 1));
    platform::HostOptions options;
    options.language = data[0] & 0x80 ? "ko" : "en";
    options.clock = platform::DeviceMoment{platform::kUnixEpochTicks, 9 * 3600};
    try {
        auto engine = app::MakeHeadlessEngine(options, platform::MakeMemoryStore());
        engine->LoadScene(0);
        engine->LoadPendingScene();
        for (int frame = 0; frame < 60; ++frame) engine->Frame(1.0 / 60);
    } catch (const game::TableContractError&) {
    }
    Write(target, original);
    return 0;
}
