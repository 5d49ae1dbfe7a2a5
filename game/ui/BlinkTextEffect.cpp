/*
 * Runs an endless coroutine that blinks a label by swapping its text, leaving the object itself
 * active.
 */
#include "game/ui/BlinkTextEffect.h"

#include "platform/core/Object.h"
#include "platform/ui/Widgets.h"

namespace game {

void BlinkTextEffect::Start() {
    flashingText = gameObject().GetComponent<platform::Text>();
    // BlinkText uses the label without checking it, so it starts only when one was found.
    if (flashingText) StartCoroutine(BlinkText());
}

platform::Routine BlinkTextEffect::BlinkText() {
    for (;;) {
        flashingText->text = "";
        co_await platform::WaitForSeconds{0.7};
        flashingText->text = "TAB\nfor\nSTART";
        co_await platform::WaitForSeconds{0.7};
    }
}

void BlinkTextEffect::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, flashingText);
}

}  // namespace game
