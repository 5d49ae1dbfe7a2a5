/*
 * Shows and hides the saved-set list and empties it in two steps: one handler raises the question,
 * another wipes the slots in the settings store. Only opening asks ScreenStates for leave; closing
 * and clearing do not. The slot keys and their count come from NumbersManager, so a clear covers
 * exactly the slots a save can fill.
 */
#include "game/numbers/Button_RecordNumbers.h"

#include "game/draw/ScreenStates.h"
#include "game/numbers/NumbersManager.h"
#include "game/numbers/RecordNumbers.h"
#include "game/services/Toast.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace game {

void Button_RecordNumbers::RecordNumbersTurnOn() {
    if (!ScreenStates::Permits(Control::Panel, "RecordNumbersTurnOn")) return;
    if (RecordNumbersUI) RecordNumbersUI->SetActive(true);
}

void Button_RecordNumbers::RecordNumbersTurnOff() {
    // The question closes with the panel, so reopening the list does not bring back an unanswered
    // one.
    if (clearConfirm) clearConfirm->SetActive(false);
    if (RecordNumbersUI) RecordNumbersUI->SetActive(false);
}

void Button_RecordNumbers::RecordNumbersClearAll() {
    if (clearConfirm) clearConfirm->SetActive(true);
}

void Button_RecordNumbers::RecordNumbersClearAllCancel() {
    if (clearConfirm) clearConfirm->SetActive(false);
}

void Button_RecordNumbers::RecordNumbersClearAllConfirm() {
    if (clearConfirm) clearConfirm->SetActive(false);
    auto& store = engine().store();
    // Sampled before the transaction, so a changed count after a failure means the store refused
    // it as busy.
    const int busyBefore = store.BusyRefusals();
    // One transaction: a kill in the middle leaves the whole list or none of it cleared.
    const bool kept = store.Transaction([&] {
        for (int k = 1; k <= NumbersManager::kSlots; ++k)
            store.SetString(NumbersManager::SlotKey(k), " ");
        // saveNumbers reads "Index" back from the store before it writes, so its next set lands in
        // slot 1 without NumbersManager being told.
        store.SetInt("Index", 0);
    });
    if (!kept) {
        platform::Log::Error("RecordNumbersClearAllConfirm: the store did not keep the clear-all");
        // A store busy with another program is told by the store's notice, as busy.
        if (store.BusyRefusals() == busyBefore) Toast::Show(notClearedText);
    }
    // Runs after a failed clear too, so the labels follow what the store holds.
    if (auto* list = RecordNumbers::instance.get())
        list->NumbersRead();
    else
        platform::Log::Warning(
            "RecordNumbersClearAllConfirm: no RecordNumbers in the scene; put the clear control on "
            "the record list panel");
}

void Button_RecordNumbers::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, RecordNumbersUI);
    LOTTO_FIELD(r, MainUI);
    LOTTO_FIELD(r, clearConfirm);
    LOTTO_HANDLER(r, RecordNumbersTurnOn);
    LOTTO_HANDLER(r, RecordNumbersTurnOff);
    LOTTO_HANDLER(r, RecordNumbersClearAll);
    LOTTO_HANDLER(r, RecordNumbersClearAllConfirm);
    LOTTO_HANDLER(r, RecordNumbersClearAllCancel);
}

}  // namespace game
