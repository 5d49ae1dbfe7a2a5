/*
 * Fits a fixed-shape frame into a window at the largest uniform scale, and turns window points
 * back into frame coordinates using the rectangle that fit produced.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::Fit(int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
    Letterbox box;
    // With any size zero or negative the box stays all zero, which ToLayout then rejects instead
    // of dividing by it.
    if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return box;
    float scale = std::min(static_cast<float>(windowWidth) / static_cast<float>(frameWidth),
                           static_cast<float>(windowHeight) / static_cast<float>(frameHeight));
    // A 720 x 1280 frame in a 1920 x 1080 window scales by 0.84375: width 607.5 rounds to 608,
    // height is 1080, and x becomes 656.
    box.width = std::round(static_cast<float>(frameWidth) * scale);
    box.height = std::round(static_cast<float>(frameHeight) * scale);
    box.x = std::floor((static_cast<float>(windowWidth) - box.width) / 2);
    box.y = std::floor((static_cast<float>(windowHeight) - box.height) / 2);
    return box;
}

bool Letterbox::ToLayout(float windowX, float windowY, int frameWidth, int frameHeight,
                         float& layoutX, float& layoutY) const {
    if (width <= 0 || height <= 0) return false;
    float u = (windowX - x) / width, v = (windowY - y) / height;
    // The right and bottom edges count as bar, and the outputs stay untouched on false.
    if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
    layoutX = u * static_cast<float>(frameWidth);
    layoutY = v * static_cast<float>(frameHeight);
    return true;
}

}  // namespace platform
