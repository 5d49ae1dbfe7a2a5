// The one order in which the UI model is drawn and tapped. Objects sit on layers (the game's
// canvas below panels, panels below dialogs, dialogs below ads, ads below the toast); an
// object without a layer of its own is on its parent's. Within a layer the roots come in
// creation order and siblings by their order, parents before children, so the object
// drawn last at a point is the one a tap there reaches. Creation order and scene loads
// cannot lift a screen of the game over an ad or the toast.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Stage.h"

namespace platform {

class Engine;
class Object;
class Button;
class UiRect;

// The layout's size in its own pixels (portrait); every rectangle and tap is inside it.
constexpr int kLayoutWidth = 720, kLayoutHeight = 1280;

enum class UiLayer { Game = 0, Panel = 1, Dialog = 2, Ad = 3, Toast = 4 };
constexpr int kUiLayers = 5;
// "game", "panel", "dialog", "ad", "toast"; false for another name.
bool ParseUiLayer(const std::string& name, UiLayer& layer);

// Visits every shown object with a UiRect in drawing order, with the alpha its ancestors
// and itself give it.
void WalkUi(const Engine& engine, const std::function<void(const Object&, float alpha)>& visit);

// What a tap at a point of the stage reaches: the topmost clickable button, or the topmost object
// that takes taps without acting on them (a banner, an ad screen, a panel with a
// background, an open modal panel anywhere on the screen, a button that is greyed).
struct UiHit {
    Object* object = nullptr;  // null: the tap reaches nothing
    Button* button = nullptr;  // the button it clicks, when it reaches a live one
};
UiHit HitTestUi(const Engine& engine, float x, float y);

// "top", "bottom", "centre", "fill"; false for another name.
bool ParseUiAnchor(const std::string& name, UiAnchor& anchor);

// An object's rectangle placed on its engine's stage (platform/core/Stage.h): where it is
// drawn and tapped, in the stage's layout pixels.
struct UiBox {
    float x = 0, y = 0, width = 0, height = 0;
    bool Inside(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};
UiBox PlacedRect(const Object& o);

// The centre of an object's placed rectangle; false when it has none.
bool UiCentre(const Object& o, float& x, float& y);

}  // namespace platform
