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
    for (int k = 1; k <= NumbersManager::kSlots; ++k) {
        platform::Object* label = labels[k - 1];
        if (!label) continue;
        if (auto* t = label->GetComponent<platform::Text>())
            t->text = store.GetString(NumbersManager::SlotKey(k), "");
    }
}

void RecordNumbers::Reflect(platform::Reflector& r) {
    r.Field("RecordNumbers1", RecordNumbers1);
    r.Field("RecordNumbers2", RecordNumbers2);
    r.Field("RecordNumbers3", RecordNumbers3);
    r.Field("RecordNumbers4", RecordNumbers4);
    r.Field("RecordNumbers5", RecordNumbers5);
    r.Field("RecordNumbers6", RecordNumbers6);
    r.Field("RecordNumbers7", RecordNumbers7);
    r.Field("RecordNumbers8", RecordNumbers8);
    r.Field("RecordNumbers9", RecordNumbers9);
    r.Field("RecordNumbers10", RecordNumbers10);
    r.Handler("NumbersRead", [this] { NumbersRead(); });
}

}  // namespace game
