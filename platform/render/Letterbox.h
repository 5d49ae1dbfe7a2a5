// Where the 720 x 1280 frame sits in a window of another shape (scaled to fit, centred,
// bars on the long sides), and how a window point maps back to the layout.
#pragma once

namespace platform {

struct Letterbox {
    float x = 0, y = 0, width = 0, height = 0;  // the frame's place in the window, top left

    static Letterbox Fit(int frameWidth, int frameHeight, int windowWidth, int windowHeight);
    // A window point in layout pixels; false when it falls on a bar.
    bool ToLayout(float windowX, float windowY, int frameWidth, int frameHeight, float& layoutX,
                  float& layoutY) const;
};

}  // namespace platform
