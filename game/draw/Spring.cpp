/*
 * Ties a ball's kicks and its fall watch to its state. A shaking ball that drops below y -10
 * restarts the draw through StartButton, or becomes spare once the final check reports a complete
 * set. Contact with another ball adds a random force to this one.
 */
#include "game/draw/Spring.h"

#include "game/draw/BallManager.h"
#include "game/draw/FinalCheck.h"
#include "game/draw/StartButton.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Widgets.h"

namespace game {

std::string BallStateName(BallState s) {
    switch (s) {
        case BallState::pool:
            return "pool";
        case BallState::shake:
            return "shake";
        case BallState::final:
            return "final";
        case BallState::spare:
            return "spare";
    }
    // Reached only by a value outside the enum, which is then reported as pool.
    return "pool";
}

namespace {

// Goes through BallManager to its final check; with either missing the set counts as open, so a
// fallen ball asks for a restart.
bool SetComplete() {
    auto* balls = BallManager::instance.get();
    return balls && balls->finalCheck && balls->finalCheck->setComplete();
}

}  // namespace

// The height counts only in the shake state, so balls in the pool or already final may lie below
// the limit without restarting anything.
void Spring::Update() {
    if (BS == BallState::final) {
        if (auto* body = Body()) body->AddForce({0, 0, 0});
    } else if (BS == BallState::shake && gameObject().position().y < -10.0f) {
        // Once the set is complete the result stands: a ball leaving the machine then is
        // only set aside.
        if (SetComplete())
            BS = BallState::spare;
        else if (auto* start = StartButton::instance.get())
            start->OnClickResetError();
    }
}

void Spring::OnCollisionEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag("Ball") || BS == BallState::final || BS == BallState::spare)
        return;
    auto& random = engine().random;
    float y = random.Range(minRandomRange, maxRandomRange);
    float a = random.Range(minRandomRange, maxRandomRange);
    float b = random.Range(minRandomRange, maxRandomRange);
    // Only x and z get a random sign: with a at 0.4, x is 0.4 or -0.4. With the default range y
    // stays positive, so a kick has an upward part.
    float x = random.Range(0, 2) == 1 ? a : -a;
    float z = random.Range(0, 2) == 1 ? b : -b;
    if (auto* body = Body()) body->AddForce({x, y, z});
}

// May return nullptr, so callers check it. A failed lookup is not remembered and is tried again on
// the next call.
platform::Rigidbody* Spring::Body() {
    // Looked up once: a ball keeps its body, and every contact and frame needs it.
    if (!body_) body_ = gameObject().GetComponent<platform::Rigidbody>();
    return body_;
}

void Spring::SetNumber(int number) {
    BallNumber = number;
    SetNumber();
}

void Spring::SetNumber() {
    if (!numberTextTmp) return;
    if (auto* label = numberTextTmp->GetComponent<platform::TextMesh3D>())
        label->text = std::to_string(BallNumber);
}

void Spring::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, BallNumber);
    LOTTO_FIELD(r, numberTextTmp);
    r.Enum<BallState>("BS", BS, BallStateName);
    LOTTO_FIELD(r, maxRandomRange);
    LOTTO_FIELD(r, minRandomRange);
}

}  // namespace game
