#include "game/numbers/NumbersManager.h"

#include <algorithm>

#include "game/audio/AudioManager.h"
#include "game/services/Toast.h"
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
    auto& store = engine().store();
    const int busyBefore = store.BusyRefusals();
    const bool kept = store.Transaction([&] {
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
        // The button stays, so the player can try again; the list shows what is stored. A
        // store busy with another program is told by the store's notice, as busy.
        platform::Log::Error("saveNumbers: the store did not keep the set " + s);
        LoadNumbers();
        if (store.BusyRefusals() == busyBefore) Toast::Show(notSavedText);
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
    LOTTO_FIELD(r, CollectNumbers);
    LOTTO_FIELD(r, currentIndex);
    LOTTO_FIELD(r, FinalNumber1);
    LOTTO_FIELD(r, FinalNumber2);
    LOTTO_FIELD(r, FinalNumber3);
    LOTTO_FIELD(r, FinalNumber4);
    LOTTO_FIELD(r, FinalNumber5);
    LOTTO_FIELD(r, FinalNumber6);
    LOTTO_FIELD(r, saveSuccessMsg);
    LOTTO_HANDLER(r, saveNumbers);
    LOTTO_HANDLER(r, MsgClose);
}

}  // namespace game
