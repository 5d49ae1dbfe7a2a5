// The look of the drawn game (in the window and on the page) that designers tune, read once
// from assets/ui/theme.cfg: fonts, the background, buttons, the drum and the ball skins.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct BallSkin {
    enum class Pattern { Solid, Ranges, Band, Halves };
    Pattern pattern = Pattern::Ranges;
    // Ranges: one per ten numbers; others: base then accent. Never empty.
    std::vector<Color> colors{{0.98f, 0.77f, 0.1f, 1},
                              {0.2f, 0.55f, 0.95f, 1},
                              {0.93f, 0.3f, 0.3f, 1},
                              {0.6f, 0.6f, 0.65f, 1},
                              {0.3f, 0.75f, 0.35f, 1}};
    Color number{0.1f, 0.1f, 0.12f, 1};
    float shine = 0.6f;
};

struct Theme {
    std::vector<std::string> fonts;
    Color skyTop{0.16f, 0.12f, 0.35f, 1}, skyBottom{0.05f, 0.04f, 0.12f, 1};
    Color letterbox{0, 0, 0, 1};
    float buttonRadius = 18;
    float panelRadius = 0;
    Color disabledTint{0.55f, 0.55f, 0.58f, 0.75f};
    Color textShadow{0, 0, 0, 0.45f};
    float textShadowOffset = 2;
    Color toastBackground{0.1f, 0.1f, 0.12f, 0.88f};
    Color modalShade{0, 0, 0, 0.5f};  // over the screen behind an open modal panel
    Color adBackground{0.95f, 0.95f, 0.97f, 1};
    Color adText{0.2f, 0.2f, 0.25f, 1};
    Color labelDisc{1, 1, 1, 1};
    float labelDiscScale = 0.58f;
    float labelMinPixels = 0;  // a ball's number is drawn at least this large (layout pixels)
    float burstSeconds = 0.6f;
    float burstGrowth = 2.5f;
    int samples = 4;
    // The most pixels the 3D scene is drawn at; a larger frame (a phone at device scale 3)
    // gets it scaled up, its UI still drawn at full size.
    int scenePixels = 1400000;
    std::vector<BallSkin> skins;

    static Theme Load();  // assets/ui/theme.cfg, with a default for each value
    const BallSkin& Skin(int number) const;
};

}  // namespace platform
