// Draws the UI model: every active object with a UiRect, parents before children and
// siblings by their order, with its background, image or button look, text and ad view.
// The same walk finds the button a click lands on, so what is drawn on top gets the click.
#pragma once

#include <vector>

#include "platform/desktop/Theme.h"
#include "platform/desktop/UiBatch.h"

namespace platform {

class Engine;
class Object;
class Button;

class UiRenderer {
  public:
    explicit UiRenderer(const Theme& theme) : theme_(theme) {}
    void Draw(const Engine& engine, UiBatch& batch);
    // The topmost clickable button whose rectangle holds the layout point, or null.
    static Button* HitTest(const Engine& engine, float x, float y);

  private:
    void DrawTree(const Object& o, float alpha, UiBatch& batch, size_t depth);
    void DrawWidget(const Object& o, float alpha, UiBatch& batch);
    const Theme& theme_;
    std::vector<std::vector<Object*>> scratch_;  // sorted children, one list per depth
};

}  // namespace platform
