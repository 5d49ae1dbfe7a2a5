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

// What a tap at a layout point reaches: the topmost clickable button, or the topmost object
// that takes taps without acting on them (a banner, an ad screen, a panel with a
// background, an open modal panel anywhere on the screen, a button that is greyed).
struct UiHit {
    Object* object = nullptr;  // null: the tap reaches nothing
    Button* button = nullptr;  // the button it clicks, when it reaches a live one
};
UiHit HitTestUi(const Engine& engine, float x, float y);

// The centre of an object's rectangle; false when it has none.
bool UiCentre(const Object& o, float& x, float& y);

}  // namespace platform
