/*
 * Hides its object when a countdown reaches zero and refills the count at that moment.
 */
#include "game/ui/ErrorSprite.h"

#include "platform/core/Engine.h"

namespace game {

void ErrorSprite::Awake() {
    gameObject().SetActive(false);
    life = startLife;
}

void ErrorSprite::Update() {
    // With startLife 1 and frames of 0.25 s, the fourth update brings life to 0 and hides the
    // object.
    life -= engine().time.deltaTime;
    if (life <= 0) {
        gameObject().SetActive(false);
        life = startLife;
    }
}

void ErrorSprite::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, startLife);
}

}  // namespace game
