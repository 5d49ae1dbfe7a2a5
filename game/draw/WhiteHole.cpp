/*
 * Turns a ball's entry into two independent waits, one that decides whether the catch information
 * comes back and one that starts the turn through rotateControl.
 */
#include "game/draw/WhiteHole.h"

#include "game/draw/RotateControl.h"
#include "platform/physics/Physics.h"

namespace game {

void WhiteHole::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    if (catchInfo) catchInfo->SetActive(false);
    StartCoroutine(BlackHoleWait());
    // Both waits count from the same entry: with the default times the turn starts after 0.5
    // seconds and the information is decided after 5.
    StartCoroutine(SpinRotate());
}

platform::Routine WhiteHole::BlackHoleWait() {
    co_await platform::WaitForSeconds{blackHoleWaitTime};
    // The in-draw screen's own flag decides, not whether it is visible through its parents.
    if (catchInfo) catchInfo->SetActive(ingUI && ingUI->activeSelf());
}

platform::Routine WhiteHole::SpinRotate() {
    co_await platform::WaitForSeconds{waitTime};
    if (rotateControl) rotateControl->rotateObject();
}

void WhiteHole::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, rotateControl);
    LOTTO_FIELD(r, catchInfo);
    LOTTO_FIELD(r, ingUI);
    LOTTO_FIELD(r, waitTime);
    LOTTO_FIELD(r, blackHoleWaitTime);
}

}  // namespace game
