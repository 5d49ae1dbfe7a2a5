/*
 * Reads the look of the game from a config file into a plain Theme value, starting from the
 * built-in defaults and replacing what the file sets. Ball skins are read from numbered sections.
 * Loading leaves at least one skin, and each skin it reads has at least one colour, which the
 * drawing code depends on.
 */
#include "platform/render/Theme.h"

#include "platform/core/Config.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// An unknown name is logged and treated as ranges, so a typing mistake changes the look but does
// not stop loading. The key is passed in just for the message.
BallSkin::Pattern ParsePattern(const std::string& name, const std::string& key) {
    if (name == "solid") return BallSkin::Pattern::Solid;
    if (name == "band") return BallSkin::Pattern::Band;
    if (name == "halves") return BallSkin::Pattern::Halves;
    if (name != "ranges")
        Log::Warning("ui/theme.cfg: " + key + " = " + name +
                     " is not a pattern; write solid, ranges, band or halves");
    return BallSkin::Pattern::Ranges;
}

BallSkin ReadSkin(const Config& c, const std::string& section) {
    BallSkin skin;
    skin.pattern = ParsePattern(c.Text(section + ".pattern", "ranges"), section + ".pattern");
    std::vector<Color> colors;
    for (const auto& text : c.List(section + ".colors")) {
        // Each list entry is wrapped as a tiny config with one setting, c, so that the config's
        // own colour reader can parse it.
        auto v = Config::Parse("c = " + text, "ui/theme.cfg").Colour("c", {1, 1, 1, 1});
        colors.push_back(v);
    }
    // An empty or absent list keeps the default colours, since renderers take the first colour and
    // divide by the count.
    if (!colors.empty()) skin.colors = colors;
    skin.number = c.Colour(section + ".number", skin.number);
    skin.shine = c.Float(section + ".shine", skin.shine);
    return skin;
}

}  // namespace

Theme Theme::Load() {
    Config c = Config::Load("ui/theme.cfg");
    Theme t;
    t.fonts = c.List("Fonts.family");
    if (t.fonts.empty()) t.fonts = {"NanumSquareRound:bold", "NanumGothic:bold", "DejaVu Sans"};
    // Here and below the member's current value is passed as the fallback, so the defaults live in
    // one place, the struct.
    t.skyTop = c.Colour("Background.top", t.skyTop);
    t.skyBottom = c.Colour("Background.bottom", t.skyBottom);
    t.letterbox = c.Colour("Background.letterbox", t.letterbox);
    t.buttonRadius = c.Float("Button.radius", t.buttonRadius);
    t.panelRadius = c.Float("Panel.radius", t.panelRadius);
    t.disabledTint = c.Colour("Button.disabledTint", t.disabledTint);
    t.textShadow = c.Colour("Text.shadow", t.textShadow);
    t.textShadowOffset = c.Float("Text.shadowOffset", t.textShadowOffset);
    t.toastBackground = c.Colour("Toast.background", t.toastBackground);
    t.modalShade = c.Colour("Panel.modalShade", t.modalShade);
    t.adBackground = c.Colour("Ad.background", t.adBackground);
    t.adText = c.Colour("Ad.text", t.adText);
    t.labelDisc = c.Colour("Ball.labelDisc", t.labelDisc);
    t.labelDiscScale = c.Float("Ball.labelDiscScale", t.labelDiscScale);
    t.labelMinPixels = c.Float("Ball.labelMinPixels", t.labelMinPixels);
    t.burstSeconds = c.Float("Effect.burstSeconds", t.burstSeconds);
    t.burstGrowth = c.Float("Effect.burstGrowth", t.burstGrowth);
    t.samples = c.Int("Frame.samples", t.samples);
    t.scenePixels = c.Int("Frame.scenePixels", t.scenePixels);
    // Counting stops at the first section without a pattern: with Skin0, Skin1 and Skin3 in the
    // file, two skins are loaded and Skin3 is ignored.
    for (int i = 0; c.Has("Skin" + std::to_string(i) + ".pattern"); ++i)
        t.skins.push_back(ReadSkin(c, "Skin" + std::to_string(i)));
    if (t.skins.empty()) t.skins.push_back(BallSkin{});
    return t;
}

// Any number outside the list gets the first skin. This needs a non-empty list, which Load
// provides but a default-built Theme does not.
const BallSkin& Theme::Skin(int number) const {
    if (number < 0 || static_cast<size_t>(number) >= skins.size()) return skins.front();
    return skins[static_cast<size_t>(number)];
}

}  // namespace platform
