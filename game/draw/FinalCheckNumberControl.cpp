/*
 * Plays one clip on the object when the scene starts, and offers the handlers, bound by name in
 * Reflect, that blank and hide the number label or fade the object back in.
 */
#include "game/draw/FinalCheckNumberControl.h"

#include "game/draw/Catch.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace game {

void FinalCheckNumberControl::Start() {
    myAnimationComponent = gameObject().GetComponent<platform::Animation>();
    if (myAnimationComponent) myAnimationComponent->Play("FinalNumberAnimation");
}

// Blanks the text before hiding the label, so that showing it again does not bring up the previous
// number.
void FinalCheckNumberControl::FinalCheckNumberReset() {
    SetLabelText(FinalCheckNumberText, " ");
    if (FinalCheckNumberText) FinalCheckNumberText->SetActive(false);
}

// Fades to fully opaque, not to transparent: the label comes back in after its reset.
void FinalCheckNumberControl::FadeOut() {
    engine().tweens.FadeAlpha(&gameObject(), 1.0f, 1.0f, 0.1f);
}

void FinalCheckNumberControl::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, FinalCheckNumberText);
    LOTTO_HANDLER(r, FinalCheckNumberReset);
    LOTTO_HANDLER(r, FadeOut);
    LOTTO_HANDLER(r, Enable);
}

}  // namespace game
