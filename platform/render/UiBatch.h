// Batches flat 2D shapes and text into one vertex buffer and one draw call, in the pixel
// space of the frame (origin top left). A depth per vertex lets the 3D labels share it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Gl.h"
#include "platform/render/GlyphCache.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

struct TextBox {
    float x = 0, y = 0, width = 0, height = 0;
    float size = 32;
    TextAlign align = TextAlign::Center;
    bool fit = true;  // shrink the text to fit the box
};

class UiBatch {
  public:
    UiBatch(GlyphCache& glyphs, int width, int height);
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;
    bool ok() const { return program_ != 0; }

    void Rect(float x, float y, float w, float h, Color c, float depth = 0);
    void Gradient(float x, float y, float w, float h, Color top, Color bottom);
    void RoundedRect(float x, float y, float w, float h, float radius, Color c);
    void Disc(float cx, float cy, float radius, Color c, float depth = 0);
    void Text(std::string_view text, const TextBox& box, Color c, float depth = 0);
    // Width of the widest line at a size.
    float Measure(std::string_view text, int size);
    // The target's pixels per layout pixel: glyphs are rasterised at their size times this,
    // so text stays sharp in a frame drawn larger than the layout.
    void SetPixelScale(float scale) { scale_ = scale; }
    // The target's size in layout pixels (the stage's): where the shapes' coordinates land.
    void SetFrame(float width, float height) { width_ = width, height_ = height; }
    // Draws what was added; with depth testing for the labels in the 3D scene.
    void Flush(bool depthTest = false);

  private:
    struct Vertex {
        float x, y, z, u, v;
        uint32_t rgba;
    };
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              uint32_t rgba, float depth);
    void Line(std::string_view line, float x, float baseline, int size, uint32_t rgba, float depth);
    static uint32_t Pack(Color c);

    const Glyph* GlyphAt(char32_t codepoint, int size);
    GlyphCache& glyphs_;
    float width_, height_;
    float scale_ = 1;
    std::vector<Vertex> vertices_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLint sizeUniform_ = -1;
    size_t capacity_ = 0;
};

}  // namespace platform
