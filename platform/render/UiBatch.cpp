/*
 * Collects 2D shapes and text as coloured, textured triangles in layout pixels and draws them all
 * in one call on Flush. Shapes and glyphs share one atlas texture and one shader, so they can be
 * mixed freely and are painted in the order they were added. Text is measured and drawn from the
 * same cached glyphs, which are fetched at the target's real pixel size and scaled back to layout
 * units.
 */
#include "platform/render/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Turns pixels with y downwards into clip space: with a 720-wide frame, x 0, 360 and 720 become
// -1, 0 and 1. Depth passes through with w = 1, so it must already be in the -1 to 1 range.
const char* kVertex = R"(layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 frameSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = vec4(position.x / frameSize.x * 2.0 - 1.0, 1.0 - position.y / frameSize.y * 2.0,
                       position.z, 1.0);
})";

const char* kFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D atlas;
out vec4 outColor;
void main() {
    outColor = vec4(vColor.rgb, vColor.a * texture(atlas, vUv).r);
})";

// Splits at '\n' without allocating.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
    // Calls f once more than there are newlines: an empty text gives one empty line, and a
    // trailing newline gives an empty last one. Text counts its lines the same way.
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        f(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

}  // namespace

// Keeps a reference to the glyph cache, which must outlive the batch. If the shader fails,
// program_ stays 0 and Flush throws away what was queued.
UiBatch::UiBatch(GlyphCache& glyphs, int width, int height)
    : glyphs_(glyphs), width_(static_cast<float>(width)), height_(static_cast<float>(height)) {
    std::string error;
    program_ = gl::MakeProgram(kVertex, kFragment, error);
    if (!program_) {
        Log::Error("UI shader: " + error);
        return;
    }
    sizeUniform_ = glGetUniformLocation(program_, "frameSize");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // The four bytes are read in memory order and normalised from 0..255 to 0..1, to match Pack.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    glBindVertexArray(0);
    vertices_.reserve(1 << 14);
}

UiBatch::~UiBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

// Red goes in the lowest byte, which comes first in memory on a little-endian machine. Channels
// are clamped and rounded, so 0.5 becomes 128 and {1, 0, 0, 0.5} packs to 0x800000FF.
uint32_t UiBatch::Pack(Color c) {
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

// Two triangles sharing the diagonal from top left to bottom right. They run clockwise on the
// screen, which GL takes as back faces, so culling must be off when the batch is flushed.
void UiBatch::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                   uint32_t rgba, float depth) {
    Vertex a{x0, y0, depth, u0, v0, rgba}, b{x1, y0, depth, u1, v0, rgba};
    Vertex c{x1, y1, depth, u1, v1, rgba}, d{x0, y1, depth, u0, v1, rgba};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiBatch::Rect(float x, float y, float w, float h, Color c, float depth) {
    // Plain shapes sample a single atlas point, with u used for both coordinates, so they need no
    // other shader or texture than text does.
    float u = glyphs_.whiteU();
    Quad(x, y, x + w, y + h, u, u, u, u, Pack(c), depth);
}

// The top and bottom colours sit on the vertices, and the GPU blends between them across the
// height.
void UiBatch::Gradient(float x, float y, float w, float h, Color top, Color bottom) {
    float u = glyphs_.whiteU();
    uint32_t t = Pack(top), b = Pack(bottom);
    Vertex v0{x, y, 0, u, u, t}, v1{x + w, y, 0, u, u, t};
    Vertex v2{x + w, y + h, 0, u, u, b}, v3{x, y + h, 0, u, u, b};
    vertices_.insert(vertices_.end(), {v0, v1, v2, v0, v2, v3});
}

void UiBatch::RoundedRect(float x, float y, float w, float h, float radius, Color c) {
    // Limits the radius to half the shorter side, so opposite corners cannot overlap.
    radius = std::min({radius, w / 2, h / 2});
    if (radius < 1) return Rect(x, y, w, h, c);
    // A full-height middle and two side strips leave just the corner squares for the fans below.
    // For 100 x 40 with radius 10 they are 80 x 40 and twice 10 x 20. The pieces do not overlap,
    // as a see-through colour would show darker where they did.
    Rect(x + radius, y, w - 2 * radius, h, c);
    Rect(x, y + radius, radius, h - 2 * radius, c);
    Rect(x + w - radius, y + radius, radius, h - 2 * radius, c);
    constexpr int kSteps = 8;
    float u = glyphs_.whiteU();
    uint32_t rgba = Pack(c);
    const float cx[] = {x + radius, x + w - radius, x + w - radius, x + radius};
    const float cy[] = {y + radius, y + radius, y + h - radius, y + h - radius};
    for (int corner = 0; corner < 4; ++corner) {
        // With y downwards, angles turn clockwise on the screen. Corner 0 starts at pi, pointing
        // left, and sweeps up to the top; each following corner starts a quarter turn later,
        // matching the order of cx and cy.
        float start = std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(corner));
        for (int s = 0; s < kSteps; ++s) {
            float a0 = start + std::numbers::pi_v<float> * 0.5f * static_cast<float>(s) / kSteps;
            float a1 =
                start + std::numbers::pi_v<float> * 0.5f * static_cast<float>(s + 1) / kSteps;
            Vertex center{cx[corner], cy[corner], 0, u, u, rgba};
            Vertex p0{cx[corner] + radius * std::cos(a0),
                      cy[corner] + radius * std::sin(a0),
                      0,
                      u,
                      u,
                      rgba};
            Vertex p1{cx[corner] + radius * std::cos(a1),
                      cy[corner] + radius * std::sin(a1),
                      0,
                      u,
                      u,
                      rgba};
            vertices_.insert(vertices_.end(), {center, p0, p1});
        }
    }
}

// A fan of 24 triangles, 15 degrees each, around the centre. The depth is the same across the
// disc, so a scene object hides it as if it were a flat card.
void UiBatch::Disc(float cx, float cy, float radius, Color c, float depth) {
    constexpr int kSteps = 24;
    float u = glyphs_.whiteU();
    uint32_t rgba = Pack(c);
    for (int s = 0; s < kSteps; ++s) {
        float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / kSteps;
        float a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(s + 1) / kSteps;
        Vertex center{cx, cy, depth, u, u, rgba};
        Vertex p0{cx + radius * std::cos(a0), cy + radius * std::sin(a0), depth, u, u, rgba};
        Vertex p1{cx + radius * std::cos(a1), cy + radius * std::sin(a1), depth, u, u, rgba};
        vertices_.insert(vertices_.end(), {center, p0, p1});
    }
}

// Asks for the glyph at the target's pixel size: size 20 at scale_ 2 fetches a 40-pixel glyph. Its
// metrics are therefore in target pixels, and callers divide them by scale_.
const Glyph* UiBatch::GlyphAt(char32_t codepoint, int size) {
    int pixels =
        scale_ == 1 ? size : static_cast<int>(std::lround(static_cast<float>(size) * scale_));
    return glyphs_.Get(codepoint, pixels);
}

// The width of the widest line in layout pixels. Characters without a glyph add nothing, just as
// Line skips them.
float UiBatch::Measure(std::string_view text, int size) {
    float widest = 0;
    ForEachLine(text, [&](std::string_view line) {
        float w = 0;
        // NextCodepoint moves i forward itself, so the loop has no step of its own.
        for (size_t i = 0; i < line.size();)
            if (const Glyph* g = GlyphAt(NextCodepoint(line, i), size)) w += g->advance / scale_;
        widest = std::max(widest, w);
    });
    return widest;
}

void UiBatch::Line(std::string_view line, float x, float baseline, int size, uint32_t rgba,
                   float depth) {
    // Glyphs sit on whole pixels of the target, which are 1 / scale_ of a layout pixel.
    auto snap = [this](float v) { return std::round(v * scale_) / scale_; };
    // At scale_ 2, a start of 10.3 becomes 21 / 2 = 10.5. The start and the baseline are snapped,
    // but advances are added unrounded, so the line's length stays equal to what Measure reports.
    float pen = snap(x);
    for (size_t i = 0; i < line.size();) {
        const Glyph* g = GlyphAt(NextCodepoint(line, i), size);
        if (!g) continue;
        // A glyph without a bitmap, such as a space, adds no quad but still moves the pen.
        if (g->width > 0) {
            float gx = pen + static_cast<float>(g->left) / scale_;
            // top counts upwards from the baseline while y grows downwards, hence the minus.
            float gy = snap(baseline) - static_cast<float>(g->top) / scale_;
            Quad(gx, gy, gx + static_cast<float>(g->width) / scale_,
                 gy + static_cast<float>(g->height) / scale_, g->u0, g->v0, g->u1, g->v1, rgba,
                 depth);
        }
        pen += g->advance / scale_;
    }
}

// Places each line by the box's alignment and centres the whole block vertically. Empty text or a
// fully transparent colour queues nothing.
void UiBatch::Text(std::string_view text, const TextBox& box, Color c, float depth) {
    if (text.empty() || c.a <= 0) return;
    int size = std::max(4, static_cast<int>(std::lround(box.size)));
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (box.fit && box.width > 0 && box.height > 0) {
        // Shrink (never grow) so a long caption stays inside its button.
        float widest = Measure(text, size);
        // The 0.94 leaves a small margin. Text 300 wide in a box of 200 scales by 188 / 300, so
        // size 30 becomes 18 after rounding down.
        float scale = std::min(1.0f, box.width * 0.94f / std::max(widest, 1.0f));
        scale =
            std::min(scale, box.height / (glyphs_.LineHeight(size) * static_cast<float>(lines)));
        // The minimum of 8 wins over the fit, so text in a very small box may still stick out.
        size = std::max(8, static_cast<int>(std::floor(static_cast<float>(size) * scale)));
    }
    // Read again here because the size may have just changed.
    float lineHeight = glyphs_.LineHeight(size);
    float top = box.y + (box.height - lineHeight * static_cast<float>(lines)) / 2;
    uint32_t rgba = Pack(c);
    int index = 0;
    ForEachLine(text, [&](std::string_view line) {
        float w = box.align == TextAlign::Left ? 0 : Measure(line, size);
        float x = box.align == TextAlign::Left    ? box.x
                  : box.align == TextAlign::Right ? box.x + box.width - w
                                                  : box.x + (box.width - w) / 2;
        // Half the line's spare height goes above the text, then the ascent leads down to the
        // baseline.
        float baseline = top + lineHeight * static_cast<float>(index) +
                         (lineHeight - static_cast<float>(size)) / 2 + glyphs_.Ascent(size);
        Line(line, x, baseline, size, rgba, depth);
        ++index;
    });
}

// Draws everything queued and empties the batch, also when the shader is missing, so vertices
// cannot pile up from frame to frame.
void UiBatch::Flush(bool depthTest) {
    if (vertices_.empty() || !program_) {
        vertices_.clear();
        return;
    }
    glUseProgram(program_);
    glUniform2f(sizeUniform_, width_, height_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glyphs_.texture());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    // Grows to at least double, as a reallocation each frame would be wasteful; smaller batches
    // reuse the start of the buffer.
    if (bytes > capacity_) {
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    if (depthTest) {
        // Queued shapes can be hidden by the scene but not by each other, because they write no
        // depth; their order alone decides what is on top.
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // Depth writes are turned back on for whoever draws next. Blending stays on, and the depth
    // test stays as this call set it.
    glDepthMask(GL_TRUE);
    vertices_.clear();
}

}  // namespace platform
