#include "platform/ui/TouchPress.h"

#include "platform/ui/UiTree.h"
#include "platform/ui/Widgets.h"

namespace platform {

void TouchPress::Down(const Engine& engine, float x, float y) {
    Up();
    Button* button = HitTestUi(engine, x, y).button;
    if (!button) return;
    held_ = &button->gameObject();
    button->pressed = true;
    // The click may take the button away (a scene load): it is looked up again on lift.
    button->Click();
}

void TouchPress::Up() {
    if (Object* o = held_.get())
        if (auto* button = o->GetComponent<Button>()) button->pressed = false;
    held_ = nullptr;
}

}  // namespace platform
