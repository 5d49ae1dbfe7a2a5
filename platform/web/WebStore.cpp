// The page's store glue: the page script's `lottoStore` (site/store-page.js) does the copying;
// these calls reach it.
#include "platform/web/WebStore.h"

#include <cstdio>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::web {
namespace {

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, LottoStoreRequestCopy, (), {
    if (typeof lottoStore !== 'undefined') lottoStore.requestCopy();
});

EM_JS(int, LottoStoreLoaded, (), {
    return typeof lottoStore !== 'undefined' && lottoStore.loaded() ? 1 : 0;
});

// Writes the problem into `buffer` (cut to `size` bytes) and returns its whole length in bytes.
EM_JS(int, LottoStoreProblem, (char* buffer, int size), {
    const problem = typeof lottoStore === 'undefined' ? 'the page has no store script'
                                                      : lottoStore.problem();
    stringToUTF8(problem, buffer, size);
    return lengthBytesUTF8(problem);
});
// clang-format on
#else
// Off the page there is no page script: nothing was loaded and there is nowhere to copy to.
int LottoStoreLoaded() {
    return 0;
}
void LottoStoreRequestCopy() {}
int LottoStoreProblem(char* buffer, int size) {
    return std::snprintf(buffer, static_cast<size_t>(size), "%s", "there is no page here");
}
#endif

class PageMirror final : public StoreMirror {
  public:
    std::string Problem() override {
        std::vector<char> buffer(256);
        const int length = LottoStoreProblem(buffer.data(), static_cast<int>(buffer.size()));
        if (length >= static_cast<int>(buffer.size())) {
            buffer.resize(static_cast<size_t>(length) + 1);
            LottoStoreProblem(buffer.data(), static_cast<int>(buffer.size()));
        }
        return std::string(buffer.data(), static_cast<size_t>(length));
    }
    bool Loaded() override { return LottoStoreLoaded() != 0; }
    void RequestCopy() override { LottoStoreRequestCopy(); }
};

bool InsideKeptFolder(const std::string& path) {
    const std::string folder = std::string(kPageStoreFolder) + "/";
    return path.compare(0, folder.size(), folder) == 0;
}

}  // namespace

std::shared_ptr<StoreMirror> PageStoreMirror() {
    static const auto mirror = std::make_shared<PageMirror>();
    return mirror;
}

void UsePageStore(HostOptions& options) {
    options.openStore = [](const std::string& path) {
        return InsideKeptFolder(path) ? OpenMirroredStore(path, PageStoreMirror())
                                      : OpenSqliteStore(path);
    };
}

}  // namespace platform::web
