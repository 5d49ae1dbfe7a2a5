#include "game/numbers/NumbersManager.h"

#include <algorithm>

#include "game/ads/AdmobManager.h"
#include "game/audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"

namespace game {

void NumbersManager::Start() {
    if (saveSuccessMsg) saveSuccessMsg->SetActive(false);
    gameObject().SetActive(true);
    LoadNumbers();
}

void NumbersManager::LoadNumbers() {
    auto& store = engine().store();
    // A damaged "Index" outside 0..10 would index past the slots; it is read clamped.
    currentIndex = std::clamp(store.GetInt("Index", 0), 0, kSlots);
    for (int k = 1; k <= kSlots; ++k) CollectNumbers[k - 1] = store.GetString(SlotKey(k), "");
}

std::string NumbersManager::BoardText() const {
    platform::Object* labels[] = {FinalNumber1, FinalNumber2, FinalNumber3,
                                  FinalNumber4, FinalNumber5, FinalNumber6};
    // The catch zone marks the board with "0" when the scene starts, and no ball carries
    // 0: in the first five-number draw the unused sixth slot still shows it, and it is
    // saved as the blank a reset would have left there, not as a drawn number.
    auto slot = [&](int k) {
        std::string text = platform::LabelText(labels[k]);
        return text == "0" ? std::string(" ") : text;
    };
    std::string s = slot(0);
    for (int k = 1; k < 6; ++k) s.append(" ").append(slot(k));
    return s;
}

void NumbersManager::saveNumbers() {
    if (auto* audio = AudioManager::instance.get()) audio->OnClickSave();
    const std::string s = BoardText();
    // The store, not the copy in memory, is the authority: a clear-all in the record list
    // since the last load must be respected. The read and the write are one transaction, so
    // neither a kill nor another copy of the game can leave half a save.
    const bool kept = engine().store().Transaction([&] {
        LoadNumbers();
        if (currentIndex <= kSlots - 1) {
            CollectNumbers[currentIndex] = s;
            currentIndex += 1;
        } else {
            for (int k = 0; k < kSlots - 1; ++k) CollectNumbers[k] = CollectNumbers[k + 1];
            CollectNumbers[kSlots - 1] = s;
        }
        recordIt();
    });
    if (!kept) {
        // The button stays, so the player can try again; the list shows what is stored.
        platform::Log::Error("saveNumbers: the store did not keep the set " + s);
        LoadNumbers();
        AdmobManager::Toast(notSavedText);
        return;
    }
    if (saveSuccessMsg) saveSuccessMsg->SetActive(true);
    gameObject().SetActive(false);
}

bool NumbersManager::recordIt() {
    auto& store = engine().store();
    return store.Transaction([&] {
        for (int k = 1; k <= kSlots; ++k) store.SetString(SlotKey(k), CollectNumbers[k - 1]);
        store.SetInt("Index", currentIndex);
    });
}

void NumbersManager::MsgClose() {
    gameObject().SetActive(true);
    if (saveSuccessMsg) saveSuccessMsg->SetActive(false);
    LoadNumbers();
}

void NumbersManager::Reflect(platform::Reflector& r) {
    r.Field("CollectNumbers", CollectNumbers);
    r.Field("currentIndex", currentIndex);
    r.Field("FinalNumber1", FinalNumber1);
    r.Field("FinalNumber2", FinalNumber2);
    r.Field("FinalNumber3", FinalNumber3);
    r.Field("FinalNumber4", FinalNumber4);
    r.Field("FinalNumber5", FinalNumber5);
    r.Field("FinalNumber6", FinalNumber6);
    r.Field("saveSuccessMsg", saveSuccessMsg);
    r.Handler("saveNumbers", [this] { saveNumbers(); });
    r.Handler("MsgClose", [this] { MsgClose(); });
}

}  // namespace game
