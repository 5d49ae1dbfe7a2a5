// Glyphs of the game's fonts, rasterised once per size into one atlas texture. Fonts are
// found through fontconfig by family, first to last: a glyph missing from the first font
// comes from the next one (Korean and Latin from Nanum, symbols from DejaVu).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Gl.h"

namespace platform {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas, 0..1
    int width = 0, height = 0;             // bitmap size in pixels
    int left = 0, top = 0;                 // bitmap offset from the pen, top is up
    float advance = 0;
};

class GlyphCache {
  public:
    static constexpr int kAtlasSize = 2048;
    // `families` in order of preference, as fontconfig patterns ("NanumSquareRound:bold").
    // Without an atlas (`atlas` false) no OpenGL is needed: the glyphs carry their metrics
    // only, for measuring text headless.
    static std::unique_ptr<GlyphCache> Create(const std::vector<std::string>& families,
                                              std::string& error, bool atlas = true);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyph at a pixel size (rasterised on first use); null when no font has it and
    // there is no stand-in either.
    const Glyph* Get(char32_t codepoint, int pixelSize);
    // Whether one of the fonts has the code point (no stand-in).
    bool Has(char32_t codepoint) const;
    float LineHeight(int pixelSize) const { return static_cast<float>(pixelSize) * 1.25f; }
    float Ascent(int pixelSize) const { return static_cast<float>(pixelSize) * 0.92f; }
    GLuint texture() const { return texture_; }
    // Where a solid colour samples: a white texel in the atlas.
    float whiteU() const { return 0.5f / kAtlasSize; }
    // Starts a fresh atlas when the last one filled up (call between frames).
    void BeginFrame();
    const std::vector<std::string>& fontFiles() const { return files_; }

  private:
    GlyphCache() = default;
    bool Rasterise(char32_t codepoint, int pixelSize, Glyph& out);
    bool Place(int w, int h, int& x, int& y);
    void Reset();

    struct Faces;
    std::unique_ptr<Faces> faces_;
    std::vector<std::string> files_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    GLuint texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
};

// Decodes one code point from UTF-8 at `i`, advancing it; bad bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace platform
