// Draws the UI model: every shown object with a UiRect, in the layers' order (UiTree.h),
// with its background, image or button look, text and ad view. The same walk finds the
// button a click lands on, so what is drawn on top gets the click.
#pragma once

#include "platform/render/Theme.h"
#include "platform/render/UiBatch.h"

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
    void DrawWidget(const Object& o, float alpha, UiBatch& batch);
    const Theme& theme_;
};

}  // namespace platform
