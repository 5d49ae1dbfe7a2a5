/*
 * Runs the draw's catching step: a ball entering the trigger is counted in DataManager, moved to
 * toGo and hung under partToRotate. The shared count links the methods: OnTriggerEnter raises it
 * and tests it before taking a ball, Update hides the zone once the limit is reached, and
 * OnClickReset zeroes it for the next draw. The reset also has BallManager and FinalResult clear
 * their own parts.
 */
#include "game/draw/Catch.h"

#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/draw/BallManager.h"
#include "game/draw/FinalResult.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Widgets.h"

namespace game {

// The scene's cameras are looked up once: a search of the whole scene at every catch
// was most of the catch's cost.
platform::Object* Catch::ShownMainCamera() {
    // The list is filled on the first call that finds a tagged camera; while it is empty, each
    // call searches again. Cameras added after that are not picked up.
    if (mainCameras_.empty())
        for (auto* camera : engine().FindComponents<platform::Camera>())
            if (camera->gameObject().CompareTag("MainCamera"))
                mainCameras_.push_back(&camera->gameObject());
    for (platform::Object* o : mainCameras_)
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

void Catch::Start() {
    gameObject().SetActive(false);
    for (platform::Object* label : finalNumbers) SetLabelText(label, "0");
}

void Catch::Update() {
    auto* data = DataManager::instance.get();
    // With maxCatchCount at 6, the zone stays on for counts 0 to 6, so a seventh ball is taken; at
    // 7 it goes off and the log reports 6.
    if (!data || data->count < data->maxCatchCount + 1) return;
    platform::Log::Info(std::to_string(data->count - 1) + "개 다뽑았음");
    gameObject().SetActive(false);
}

void Catch::OnTriggerEnter(platform::Collider& other) {
    platform::Object& ball = other.gameObject();
    if (!ball.CompareTag("Ball")) return;
    // The zone switches itself off only in the frame after its last catch; balls that
    // enter before then (in the same physics step or frame) are left in the drum.
    auto* data = DataManager::instance.get();
    if (data && data->count >= data->maxCatchCount + 1) return;
    engine().tweens.ShakePosition(ShownMainCamera(), {0.2f, 0.2f, 0}, 0.5f);
    if (auto* audio = AudioManager::instance.get()) audio->OnCatch();
    // Counted at once, not in Update, so a second ball entering in the same frame already meets
    // the new count in the test above.
    if (data) data->count += 1;
    if (toGo) ball.SetPosition(toGo->position());
    if (partToRotate) ball.SetParent(partToRotate);
    if (toGo && catchEffect) {
        platform::Object* effect =
            engine().Instantiate(catchEffect, toGo->position(), toGo->rotation());
        engine().Destroy(effect, 1.0);
    }
}

void Catch::OnClickReset() {
    // Lifts the limit that OnTriggerEnter and Update test. This method does not itself switch the
    // zone's object back on.
    if (auto* data = DataManager::instance.get()) data->count = 0;
    for (platform::Object* label : {FinalNumber1, FinalNumber2, FinalNumber3, FinalNumber4,
                                    FinalNumber5, FinalNumber6, FinalNumber7})
        SetLabelText(label, "");
    if (ballManager) ballManager->Initializing();
    if (ResetButton) ResetButton->SetActive(false);
    if (StartButton) StartButton->SetActive(true);
    if (auto* result = FinalResult::instance.get()) result->FinalResultInitializing();
}

void Catch::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, toGo);
    LOTTO_FIELD(r, finalNumbers);
    LOTTO_FIELD(r, FinalNumber1);
    LOTTO_FIELD(r, FinalNumber2);
    LOTTO_FIELD(r, FinalNumber3);
    LOTTO_FIELD(r, FinalNumber4);
    LOTTO_FIELD(r, FinalNumber5);
    LOTTO_FIELD(r, FinalNumber6);
    LOTTO_FIELD(r, FinalNumber7);
    LOTTO_FIELD(r, ballManager);
    LOTTO_FIELD(r, ResetButton);
    LOTTO_FIELD(r, StartButton);
    LOTTO_FIELD(r, partToRotate);
    LOTTO_HANDLER(r, OnClickReset);
}

}  // namespace game
