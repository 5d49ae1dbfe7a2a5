// The screen the game is shown on, in layout pixels: the 720 x 1280 design stretched to the
// screen's own shape. The background and the 3D view fill all of it; the layout's objects sit
// in the content area, a 720-pixel-wide column inside the safe area (clear of a notch and a
// home bar) that grows in height with taller screens, up to 21:9, so the top band hangs from
// its top edge, the bottom rows stand on its bottom edge and panels stay centred between.
// Headless, the stage is the design itself, so scripts see the layout's own rectangles.
#pragma once

namespace platform {

// Where an object of the layout is held when the content area is taller than the design.
enum class UiAnchor { Centre, Top, Bottom, Fill };

// The safe area's margins: what a notch, rounded corners or a home bar cover.
struct StageInsets {
    float top = 0, right = 0, bottom = 0, left = 0;
};

struct Stage {
    static constexpr float kDesignWidth = 720, kDesignHeight = 1280;
    static constexpr float kTallest = 21.0f / 9.0f;  // content taller than this is centred

    float width = kDesignWidth, height = kDesignHeight;  // the whole screen
    // The content area (720 wide, at least 1280 high) in the screen.
    float contentX = 0, contentY = 0, contentHeight = kDesignHeight;
    float scale = 1;  // screen pixels per layout pixel
    // A phone held sideways: the layout would be too small to touch, the game asks the
    // player to turn it upright.
    bool turnUpright = false;

    using Insets = StageInsets;
    // The stage of a screen `width` x `height` pixels whose safe area leaves `insets` (in the
    // same pixels); `touch` for a touch screen, where a sideways screen asks to be turned.
    static Stage Fit(float width, float height, Insets insets = {}, bool touch = false);

    // The vertical shift of an object held by `anchor` from its place in the design.
    float ShiftY(UiAnchor anchor) const;
    // A layout rectangle placed on the stage.
    void Place(UiAnchor anchor, float& x, float& y, float& w, float& h) const;
};

}  // namespace platform
