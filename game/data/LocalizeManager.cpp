/*
 * Maps the system language name to a code, with "common" for anything but "English" or "Korean",
 * and passes it on when a DataManager exists.
 */
#include "game/data/LocalizeManager.h"

#include "game/data/DataManager.h"
#include "platform/core/Engine.h"

namespace game {

void LocalizeManager::Awake() {
    language = engine().systemLanguage();
    SaveLanguageCode();
}

void LocalizeManager::SaveLanguageCode() {
    std::string code = language == "English" ? "eng" : (language == "Korean" ? "kor" : "common");
    if (auto* data = DataManager::instance.get()) data->SetLanguageCode(code);
}

}  // namespace game
