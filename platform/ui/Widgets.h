// The UI model: state that game code writes and the desktop client draws (tests read it).
// Layout rectangles are in the 720 x 1280 portrait layout, origin top left; the stage
// (platform/core/Stage.h) places them on a screen of another shape.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Stage.h"

namespace platform {

// Where a UI object sits on the 720 x 1280 layout, and its background (if any).
class UiRect : public Component {
  public:
    LOTTO_COMPONENT(UiRect)
    float x = 0, y = 0, width = 0, height = 0;
    std::optional<Color> background;
    int order = 0;  // drawing order among siblings
    // The layer (platform/ui/UiTree.h) of the object and what it holds; none: its parent's.
    // A child is never below its parent's layer.
    std::optional<int> layer;
    // An open modal panel takes every tap on the screen below its layer and order, inside
    // it or not; taps outside it do nothing.
    bool modal = false;
    // Off for what lies over a control without stopping the finger (a toast, a cool-down
    // shade on a button): the tap goes on to what is under it.
    bool takesTaps = true;
    // Where it is held on a screen taller than the design; none: as its parent (the
    // children of a filling object are centred), and centred at the root.
    std::optional<UiAnchor> anchor;
};

class Text : public Component {
  public:
    LOTTO_COMPONENT(Text)
    std::string text;
    float fontSize = 32;
    Color color{1, 1, 1, 1};
    enum class Align { Left, Center, Right } align = Align::Center;
    void Reflect(Reflector& r) override { LOTTO_FIELD(r, text); }
};

// A click target wired to handlers of components by name, as a scene editor wires them.
class Button : public Component {
  public:
    LOTTO_COMPONENT(Button)
    struct Binding {
        Component* target = nullptr;
        std::string handler;
        std::optional<std::string> argument;
        std::weak_ptr<void> alive;  // expires with the target (a copy that removed itself)
        Handler call;               // the target's handler, found when wired; empty: none
        bool live() const { return target && !alive.expired(); }
        bool resolved() const { return static_cast<bool>(call); }
        // What is wrong with the wired argument for the handler; empty when it fits.
        std::string ArgumentFault() const { return resolved() ? call.check(argument) : ""; }
    };
    bool interactable = true;
    bool pressed = false;  // a touch is held on it (drawn darker and sunk); not a state of play
    std::vector<Binding> onClick;

    // Wires the target's handler of that name, found now: a name the target does not
    // reflect, or an argument the handler refuses, is an error of the scene's build, logged
    // here rather than at the first click.
    void Wire(Component* target, std::string handler, std::optional<std::string> argument = {});
    // Calls the wired handlers in order. Returns false (and calls nothing) when the button
    // is not active in the hierarchy, not enabled or not interactable.
    bool Click();
    bool Clickable() const;
    void Reflect(Reflector& r) override { LOTTO_FIELD(r, interactable); }
};

class Image : public Component {
  public:
    LOTTO_COMPONENT(Image)
    Color color{1, 1, 1, 1};
    std::string sprite;  // name of the picture the desktop client draws
};

// A text label in the 3D scene (the numbers printed on the balls, for example).
class TextMesh3D : public Component {
  public:
    LOTTO_COMPONENT(TextMesh3D)
    std::string text;
    Color color{0, 0, 0, 1};
    float size = 1;
    void Reflect(Reflector& r) override { LOTTO_FIELD(r, text); }
};

// An animation player; the desktop client animates the named state.
class Animation : public Component {
  public:
    LOTTO_COMPONENT(Animation)
    std::string playing;
    double startedAt = 0;
    void Play(const std::string& state);
    void Reflect(Reflector& r) override { LOTTO_FIELD(r, playing); }
};

enum class MeshShape { Sphere, Box, Cylinder, Quad, Shell };

class MeshRenderer : public Component {
  public:
    LOTTO_COMPONENT(MeshRenderer)
    MeshShape shape = MeshShape::Box;
    Vec3 size{1, 1, 1};
    Color color{1, 1, 1, 1};
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    int skin = -1;  // balls: the skin number chosen by the player; -1 for plain colour
    void Reflect(Reflector& r) override {
        LOTTO_FIELD(r, sortingLayerName);
        LOTTO_FIELD(r, sortingOrder);
    }
};

class Camera : public Component {
  public:
    LOTTO_COMPONENT(Camera)
    float fieldOfView = 60;
    Vec3 lookAt{};
    int depth = 0;
};

// The text a label object shows (its Text, else its 3D label); empty for none.
std::string LabelText(const Object* label);
// Writes the text of a label object (its Text and its 3D label); nothing for none.
void SetLabelText(Object* label, const std::string& text);

}  // namespace platform
