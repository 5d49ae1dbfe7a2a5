// Helpers the scene builders share: UI objects whose layout and look come from
// assets/ui/layout.cfg by object name, and buttons wired to handlers by name.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Config.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace game {

class SceneKit {
  public:
    SceneKit(platform::Engine& engine, const platform::Config& layout)
        : engine_(engine), layout_(layout) {}

    platform::Engine& engine() { return engine_; }
    // The device language, settled when the scene is built: Korean picks "Kor" captions.
    bool korean() const { return engine_.systemLanguage() == "Korean"; }
    // A caption by key: its "<key>Kor" or "<key>Eng" form where the values give both,
    // else "<key>" for every language.
    std::string Caption(const platform::Config& values, const std::string& key) const;
    const platform::Config& layout() const { return layout_; }

    // A panel (a UI rectangle, with the background colour its layout gives, if any).
    platform::Object* Panel(const std::string& name, platform::Object* parent, bool active = true);
    // A text label; its text, size and colour may be set in the layout too.
    platform::Object* Label(const std::string& name, platform::Object* parent,
                            const std::string& text);
    // A button with a caption label as its child ("<name>Label").
    platform::Object* ButtonObject(const std::string& name, platform::Object* parent,
                                   const std::string& caption);
    static platform::Button* Wire(platform::Object* button, platform::Component* target,
                                  const std::string& handler,
                                  std::optional<std::string> argument = {});
    static platform::Object* CaptionOf(platform::Object* button);
    // Applies this kit's layout entry to an object another kit made.
    void Relayout(platform::Object* o) { ApplyLayout(o); }
    // Places an object by "x y width height" relative to another's rectangle.
    static void PlaceIn(platform::Object* o, const platform::Object* frame,
                        const std::vector<float>& offset);

  private:
    void ApplyLayout(platform::Object* o);
    platform::Engine& engine_;
    const platform::Config& layout_;
};

}  // namespace game
