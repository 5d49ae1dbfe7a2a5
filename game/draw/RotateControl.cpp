/*
 * Turns the object through a chain of short coroutines: rotateObject fixes the target, and each
 * link waits, adds one step and starts the next until the target is reached.
 */
#include "game/draw/RotateControl.h"

#include "platform/core/Object.h"

namespace game {

void RotateControl::Start() {
    originalRotation = gameObject().eulerAngles();
}

void RotateControl::rotateObject() {
    currentRotation = gameObject().eulerAngles();
    targetRotation.z = currentRotation.z + static_cast<float>(rotationDirection * 90);
    StartCoroutine(objectRotationAnimation());
}

platform::Routine RotateControl::objectRotationAnimation() {
    co_await platform::WaitForSeconds{0.03};
    // Steps from the stored angle instead of reading the object back, so an angle below 0 stays
    // comparable with the target.
    currentRotation.z += static_cast<float>(rotationDirection * rotationStep);
    gameObject().SetEulerAngles(currentRotation);
    int target = static_cast<int>(targetRotation.z);
    int current = static_cast<int>(currentRotation.z);
    // From z 0 with direction -1 and step 10, nine steps reach -90. A step that does not divide 90
    // overshoots, and setting the target corrects it.
    if ((rotationDirection < 0 && target < current) || (rotationDirection > 0 && current < target))
        StartCoroutine(objectRotationAnimation());
    else
        gameObject().SetEulerAngles(targetRotation);
}

void RotateControl::InitializingRotation() {
    gameObject().SetEulerAngles(originalRotation);
}

void RotateControl::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, rotationDirection);
    LOTTO_FIELD(r, rotationStep);
    LOTTO_FIELD(r, currentRotation);
    LOTTO_FIELD(r, targetRotation);
    LOTTO_FIELD(r, originalRotation);
    LOTTO_HANDLER(r, rotateObject);
    LOTTO_HANDLER(r, InitializingRotation);
}

}  // namespace game
