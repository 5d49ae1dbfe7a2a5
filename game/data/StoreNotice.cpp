/*
 * Gives refused writes another try each frame, then compares the store's state with what the last
 * frame saw and turns a change for the worse into a toast.
 */
#include "game/data/StoreNotice.h"

#include "game/data/DataManager.h"
#include "game/services/Toast.h"
#include "platform/core/Engine.h"

namespace game {

void StoreNotice::Awake() {
    // Refusals of an earlier scene were told then.
    busyRefusals_ = engine().store().BusyRefusals();
}

void StoreNotice::Update() {
    auto& store = engine().store();
    if (store.RetryRefused() > 0)
        if (auto* data = DataManager::instance.get()) data->UpdateUI();
    const bool korean = DataManager::Korean();

    const bool keeping = store.KeepsWrites();
    // Only the step from keeping to not keeping speaks; keeping_ starts true, so a store already
    // failing in the first frame counts.
    if (keeping_ && !keeping) Toast::Show(korean ? notKeptKor : notKeptEng);
    keeping_ = keeping;

    const int busy = store.BusyRefusals();
    // Several refusals since the last frame share one toast.
    if (busy > busyRefusals_) Toast::Show(korean ? busyKor : busyEng);
    busyRefusals_ = busy;

    if (const std::string file = store.TakeSetAside(); !file.empty()) {
        std::string text = korean ? setAsideKor : setAsideEng;
        if (const auto at = text.find("{file}"); at != std::string::npos) text.replace(at, 6, file);
        Toast::Show(text);
    }
}

}  // namespace game
