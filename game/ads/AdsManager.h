// The ad broker, kept across scene loads: every ad request of the game comes here, and a
// roll picks the network that serves it (index 0 the first network, 1 the second). It
// also owns the rewarded-ad button and its cool-down, counted in frames.
// Hooks: Awake (singleton kept alive; a later copy hands over its scene's button and
// removes itself), Start, Update (cool-down). Handlers: AdsManagerShowBanner,
// AdsManagerHideBanner, AdsManagerShowScreenVideo, AdsManagerShowScreenStill,
// AdsManagerShowRewardVideo, RewardButtonCoolDown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/services/AdBroker.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
}

namespace game {

class AdsManager : public platform::Component, public AdBroker {
  public:
    LOTTO_COMPONENT(AdsManager)
    static platform::InstanceSlot<AdsManager> instance;

    std::vector<std::string> adsAPIname;
    bool rewardButtonAvailable = true;
    // The scene's controls: the broker outlives them, so they read as none once gone.
    platform::Ref<platform::Button> rewardButton;
    platform::Ref<platform::Object> rewardButtonCoolDownImg;
    platform::Ref<platform::Object> rewardButtonCountText;
    int rewardButtonCountMax = 300;
    int rewardButtonCount = 0;
    // A request whose rolls keep landing on a first network without an ad gives up after
    // this many rolls (with one listed network it would otherwise never end).
    int maxRolls = 16;

    void Awake() override;
    void Start() override;
    void Update() override;

    void AdsManagerShowBanner() override;
    void AdsManagerHideBanner();
    void AdsManagerShowScreenVideo();
    void AdsManagerShowScreenStill();
    void AdsManagerShowRewardVideo();
    void RewardButtonCoolDown();
    void Reflect(platform::Reflector& r) override;

  private:
    static std::string CountdownText(int frames);
    int Roll();
    void Serve(const std::string& what, const std::function<void()>& first,
               const std::function<void()>& second);
    void AdoptSceneControls(const AdsManager& copy);
    void ShowCoolDownState();
};

}  // namespace game
