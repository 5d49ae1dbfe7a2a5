/*
 * Turns code points into glyphs with metrics and a place in a shared atlas texture. Create opens
 * the fonts in order; Get looks in the map first and otherwise has Rasterise find a font, render
 * the bitmap and ask Place for room. Room is handed out in shelves and never freed singly: once a
 * glyph does not fit, the cache is marked full and BeginFrame wipes atlas and map together. With
 * no atlas the texture id stays 0 and only metrics are produced.
 */
#include "platform/render/GlyphCache.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>

#include <algorithm>
#include FT_FREETYPE_H

#include <cstdio>
#include <set>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr char32_t kStandIn = U'\u25CF';  // a filled circle for symbols no font has
constexpr int kPadding = 1;

#ifdef __EMSCRIPTEN__
// The page has no fontconfig: its data file holds each family cut down to the characters it
// adds to those before it (scripts/web-fonts.py), named after the pattern.
constexpr bool kFontsPacked = true;

// The pattern "NanumSquareRound:bold" becomes /fonts/NanumSquareRound-bold.ttf; opening the file
// is the test that it exists.
std::string FindFontFile(const std::string& family) {
    std::string name = family;
    std::replace(name.begin(), name.end(), ':', '-');
    std::replace(name.begin(), name.end(), ' ', '-');
    std::string path = "/fonts/" + name + ".ttf";
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::fclose(f);
    return path;
}

void StartFontLookup() {}
#else
constexpr bool kFontsPacked = false;

// Fontconfig returns the closest match, so the file can belong to another family than the one
// asked for.
std::string FindFontFile(const std::string& family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The path belongs to the match, so it is copied before the match is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

void StartFontLookup() {
    FcInit();
}
#endif

}  // namespace

// Faces are released before the library they were opened from. The set remembers missing code
// points so that each is logged once.
struct GlyphCache::Faces {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
    std::set<char32_t> reportedMissing;
    ~Faces() {
        for (FT_Face f : faces) FT_Done_Face(f);
        if (library) FT_Done_FreeType(library);
    }
};

// The caller must make sure that i is inside the text. The lead byte is consumed in every case, so
// a loop over bad input still moves forward.
char32_t NextCodepoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) > text.size()) return U'\uFFFD';
    // The mask keeps the lead byte's payload bits. For E2 97 8F, extra is 2 and the mask 0x0F,
    // which gives 2, then 0x97, then 0x25CF.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        unsigned char next = byte(i);
        // The offending byte is not consumed, so the next call reads it as a possible start.
        if ((next & 0xC0) != 0x80) return U'\uFFFD';
        cp = (cp << 6) | (next & 0x3F);
        ++i;
    }
    return cp;
}

std::unique_ptr<GlyphCache> GlyphCache::Create(const std::vector<std::string>& families,
                                               std::string& error, bool atlas) {
    std::unique_ptr<GlyphCache> cache(new GlyphCache());
    cache->faces_ = std::make_unique<Faces>();
    if (FT_Init_FreeType(&cache->faces_->library)) {
        error = "FreeType does not start";
        return nullptr;
    }
    StartFontLookup();
    for (const auto& family : families) {
        std::string file = FindFontFile(family);
        FT_Face face = nullptr;
        if (file.empty() && kFontsPacked) {
            Log::Debug("font " + family + " is not packed: the fonts before it have every glyph");
            continue;
        }
        if (file.empty() || FT_New_Face(cache->faces_->library, file.c_str(), 0, &face)) {
            Log::Warning("font " + family + " is not installed (scripts/setup.sh installs it)");
            continue;
        }
        cache->faces_->faces.push_back(face);
        cache->files_.push_back(file);
    }
    if (cache->faces_->faces.empty()) {
        error =
            "none of the fonts is installed; run scripts/setup.sh (fonts-nanum, fonts-dejavu-core)";
        return nullptr;
    }
    if (!atlas) return cache;
    glGenTextures(1, &cache->texture_);
    glBindTexture(GL_TEXTURE_2D, cache->texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The storage was allocated without data, so its contents are undefined until this fills them.
    cache->Reset();
    return cache;
}

GlyphCache::~GlyphCache() {
    if (texture_) glDeleteTextures(1, &texture_);
}

// Clears pixels and map together, since old entries would point at wiped places. Pointers returned
// by Get end here.
void GlyphCache::Reset() {
    std::vector<uint8_t> clear(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    clear[0] = clear[1] = clear[kAtlasSize] = clear[kAtlasSize + 1] = 255;  // the white texel
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, kAtlasSize, GL_RED, GL_UNSIGNED_BYTE,
                    clear.data());
    glyphs_.clear();
    // Keeps the first 4 x 4 texels free for the white patch; whiteU points at the centre of its
    // first texel.
    shelfX_ = 4;
    shelfY_ = 0;
    shelfHeight_ = 4;
    full_ = false;
}

void GlyphCache::BeginFrame() {
    if (!full_) return;
    Log::Debug("glyph atlas full: starting a new one");
    Reset();
}

// Fills a shelf from left to right and opens the next below its tallest glyph. At shelfX_ = 2040 a
// glyph 20 wide needs 2061 of 2048, so a shelf at y = 0 and 18 high is followed by one at y = 19.
bool GlyphCache::Place(int w, int h, int& x, int& y) {
    if (shelfX_ + w + kPadding > kAtlasSize) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > kAtlasSize || w > kAtlasSize) {
        full_ = true;
        return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    if (h > shelfHeight_) shelfHeight_ = h;
    return true;
}

// False means no font, a failed load or a full atlas; Get tells the last apart by full_.
bool GlyphCache::Rasterise(char32_t codepoint, int pixelSize, Glyph& out) {
    FT_Face face = nullptr;
    FT_UInt index = 0;
    for (FT_Face f : faces_->faces)
        if ((index = FT_Get_Char_Index(f, codepoint)) != 0) {
            face = f;
            break;
        }
    if (!face) return false;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) return false;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    // FreeType gives the advance in 64ths of a pixel: 640 is 10 pixels.
    out.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    if (out.width == 0 || out.height == 0 || !texture_) return true;  // a blank, or metrics only
    int x = 0, y = 0;
    if (!Place(out.width, out.height, x, y)) return false;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Bitmap rows may be padded, so GL is told their real length; at one byte per pixel the pitch
    // is also the count of pixels. It is set back to 0 because it would skew later uploads, such
    // as the one in Reset.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, bitmap.pitch);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, out.width, out.height, GL_RED, GL_UNSIGNED_BYTE,
                    bitmap.buffer);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    constexpr float s = 1.0f / kAtlasSize;
    out.u0 = static_cast<float>(x) * s;
    out.v0 = static_cast<float>(y) * s;
    out.u1 = static_cast<float>(x + out.width) * s;
    out.v1 = static_cast<float>(y + out.height) * s;
    return true;
}

bool GlyphCache::Has(char32_t codepoint) const {
    return std::any_of(faces_->faces.begin(), faces_->faces.end(),
                       [&](FT_Face f) { return FT_Get_Char_Index(f, codepoint) != 0; });
}

const Glyph* GlyphCache::Get(char32_t codepoint, int pixelSize) {
    if (pixelSize < 4) pixelSize = 4;
    if (pixelSize > 256) pixelSize = 256;
    // The clamped size fits in the low 16 bits, so keys cannot collide: U+AC00 at 32 pixels gives
    // 0xAC000020.
    uint64_t key = (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint64_t>(pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    Glyph glyph;
    if (!Rasterise(codepoint, pixelSize, glyph)) {
        // A full atlas is not a missing glyph: nothing is logged or stored, so the glyph is tried
        // again after BeginFrame makes room.
        if (full_) return nullptr;
        if (faces_->reportedMissing.insert(codepoint).second) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codepoint));
            Log::Warning(std::string("no installed font has ") + name + "; drawing a stand-in");
        }
        if (codepoint == kStandIn || !Rasterise(kStandIn, pixelSize, glyph)) return nullptr;
    }
    return &glyphs_.emplace(key, glyph).first->second;
}

}  // namespace platform
