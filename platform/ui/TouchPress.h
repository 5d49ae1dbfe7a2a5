// The touch (or mouse button) held on a button: it clicks the button when it goes down, as
// the game always has, and keeps the button marked pressed until it lifts, so the renderer
// draws it sunk for as long as the finger is on it.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace platform {

class Engine;

class TouchPress {
  public:
    // A touch at (x, y) in layout pixels: marks and clicks the button it reaches.
    void Down(const Engine& engine, float x, float y);
    // The touch lifts: the button it held (if still there) is drawn as at rest again.
    void Up();

  private:
    Ref<Object> held_;
};

}  // namespace platform
