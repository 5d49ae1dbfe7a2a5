/*
 * Compares the store's answer with the previous frame's, so the toast appears once per change from
 * keeping to not keeping.
 */
#include "game/data/StoreNotice.h"

#include "game/data/DataManager.h"
#include "game/services/Toast.h"
#include "platform/core/Engine.h"

namespace game {

void StoreNotice::Update() {
    const bool keeping = engine().store().KeepsWrites();
    if (keeping_ && !keeping) Toast::Show(DataManager::Korean() ? notKeptKor : notKeptEng);
    keeping_ = keeping;
}

}  // namespace game
