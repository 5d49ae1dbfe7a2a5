/*
 * Reads saved strings from the settings store and writes them to text labels. NumbersRead runs at
 * Start and repeats the whole read when called again, so the labels show the store as it was at
 * the last call.
 */
#include "game/numbers/RecordNumbers.h"

#include <string>

#include "game/numbers/NumbersManager.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"

namespace game {

platform::InstanceSlot<RecordNumbers> RecordNumbers::instance;

void RecordNumbers::Awake() {
    if (!instance) instance.set(this);
}

void RecordNumbers::NumbersRead() {
    platform::Object* labels[] = {RecordNumbers1, RecordNumbers2, RecordNumbers3, RecordNumbers4,
                                  RecordNumbers5, RecordNumbers6, RecordNumbers7, RecordNumbers8,
                                  RecordNumbers9, RecordNumbers10};
    auto& store = engine().store();
    // Slots count from 1 and the array from 0, so slot 1 goes to labels[0] and slot 10 to
    // labels[9]; a kSlots above ten would read past the array. A slot with nothing stored falls
    // back to "", which blanks its label.
    for (int k = 1; k <= NumbersManager::kSlots; ++k) {
        platform::Object* label = labels[k - 1];
        if (!label) continue;
        if (auto* t = label->GetComponent<platform::Text>())
            t->text = store.GetString(NumbersManager::SlotKey(k), "");
    }
}

void RecordNumbers::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, RecordNumbers1);
    LOTTO_FIELD(r, RecordNumbers2);
    LOTTO_FIELD(r, RecordNumbers3);
    LOTTO_FIELD(r, RecordNumbers4);
    LOTTO_FIELD(r, RecordNumbers5);
    LOTTO_FIELD(r, RecordNumbers6);
    LOTTO_FIELD(r, RecordNumbers7);
    LOTTO_FIELD(r, RecordNumbers8);
    LOTTO_FIELD(r, RecordNumbers9);
    LOTTO_FIELD(r, RecordNumbers10);
    LOTTO_HANDLER(r, NumbersRead);
}

}  // namespace game
