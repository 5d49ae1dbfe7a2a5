/*
 * Fits the 720 x 1280 design to a screen, then maps layout rectangles onto it: Fit sets the scale
 * and content area that Place and ShiftY read.
 */
#include "platform/core/Stage.h"

#include <algorithm>

namespace platform {

Stage Stage::Fit(float width, float height, Insets insets, bool touch) {
    Stage stage;
    // At least 1, so insets larger than the screen still leave a positive scale to divide by.
    const float safeWidth = std::max(1.0f, width - insets.left - insets.right);
    const float safeHeight = std::max(1.0f, height - insets.top - insets.bottom);
    if (width <= 0 || height <= 0) return stage;
    stage.scale = std::min(safeWidth / kDesignWidth, safeHeight / kDesignHeight);
    stage.width = width / stage.scale;
    stage.height = height / stage.scale;
    const float safeW = safeWidth / stage.scale, safeH = safeHeight / stage.scale;
    // A 1080 x 2400 screen without insets has scale 1.5 and safeH 1600, inside the 1280 to 1680
    // range, so the content takes it all.
    stage.contentHeight = std::clamp(safeH, kDesignHeight, kDesignWidth * kTallest);
    stage.contentX = insets.left / stage.scale + (safeW - kDesignWidth) / 2;
    stage.contentY = insets.top / stage.scale + (safeH - stage.contentHeight) / 2;
    stage.turnUpright = touch && width > height;
    return stage;
}

float Stage::ShiftY(UiAnchor anchor) const {
    switch (anchor) {
        case UiAnchor::Top:
            return 0;
        case UiAnchor::Bottom:
            return contentHeight - kDesignHeight;
        case UiAnchor::Centre:
        case UiAnchor::Fill:
            break;
    }
    // Half the extra height: 1600-high content shifts centred objects by 160, bottom ones by 320.
    return (contentHeight - kDesignHeight) / 2;
}

void Stage::Place(UiAnchor anchor, float& x, float& y, float& w, float& h) const {
    if (anchor == UiAnchor::Fill) {
        // Each axis stretches separately over the whole screen, insets included, so proportions
        // can change.
        const float sx = width / kDesignWidth, sy = height / kDesignHeight;
        x *= sx;
        w *= sx;
        y *= sy;
        h *= sy;
        return;
    }
    x += contentX;
    y += contentY + ShiftY(anchor);
}

}  // namespace platform
