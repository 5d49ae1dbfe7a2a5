#include "game/ads/AdmobManager.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace game {

platform::InstanceSlot<AdmobManager> AdmobManager::instance;

void AdmobManager::Awake() {
    if (instance) {
        engine().Destroy(&gameObject());
        return;
    }
    instance.set(this);
    engine().DontDestroyOnLoad(&gameObject());
}

void AdmobManager::ShowDebugMessage(const std::string& text) {
    if (debugMessageBox) debugMessageBox->SetActive(true);
    if (debugMessage)
        if (auto* label = debugMessage->GetComponent<platform::Text>()) label->text = text;
    StartCoroutine(WaitAndDeActiveDebugMessage(1.0f));
}

platform::Routine AdmobManager::WaitAndDeActiveDebugMessage(float time) {
    co_await platform::WaitForSeconds{time};
    if (debugMessageBox) debugMessageBox->SetActive(false);
}

void AdmobManager::Reflect(platform::Reflector& r) {
    r.Field("debugMessageBox", debugMessageBox);
    r.Field("debugMessage", debugMessage);
    r.Handler("ShowDebugMessage", [this](const std::string& t) { ShowDebugMessage(t); });
}

}  // namespace game
