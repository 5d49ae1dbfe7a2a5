// The final check: a trigger volume further on that registers each arriving ball's number
// into the next slot of the number board until the mode's count is reached; then the rate,
// the save button, the result labels and, a second later, the result screen. Once a set
// is complete it leaves further balls alone until the machine is reset.
// Hook: OnTriggerEnter. Handler: FinalCheckInitialize.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace game {

struct GameMode;

// "N2": two decimals with the comma as group separator, as 1,234.50.
std::string FormatN2(float value);

class FinalCheck : public platform::Component {
  public:
    LOTTO_COMPONENT(FinalCheck)
    platform::SceneRef<platform::Object> FinalNumber1;
    platform::SceneRef<platform::Object> FinalNumber2;
    platform::SceneRef<platform::Object> FinalNumber3;
    platform::SceneRef<platform::Object> FinalNumber4;
    platform::SceneRef<platform::Object> FinalNumber5;
    platform::SceneRef<platform::Object> FinalNumber6;
    platform::SceneRef<platform::Object> FinalNumber7;
    platform::Template checkEffect;
    int bNum1 = 0, bNum2 = 0, bNum3 = 0, bNum4 = 0, bNum5 = 0, bNum6 = 0;
    platform::SceneRef<platform::Object> SaveButton;
    platform::SceneRef<platform::Object> FinalCheckNumberText;
    platform::SceneRef<platform::Object> FinalResultUI;
    platform::SceneRef<platform::Object> FinalResultRateText;
    platform::SceneRef<platform::Object> finalResultNumber1;
    platform::SceneRef<platform::Object> finalResultNumber2;
    platform::SceneRef<platform::Object> finalResultNumber3;
    platform::SceneRef<platform::Object> finalResultNumber4;
    platform::SceneRef<platform::Object> finalResultNumber5;
    platform::SceneRef<platform::Object> finalResultNumber6;
    platform::SceneRef<platform::Object> finalResultLuckyNumber;

    void OnTriggerEnter(platform::Collider& other) override;
    void FinalCheckInitialize();
    bool setComplete() const { return setComplete_; }
    void Reflect(platform::Reflector& r) override;

  private:
    bool IsOnBoard(const std::string& number) const;
    void Register(const GameMode& mode, int k, const std::string& t);
    void CompleteSet(const GameMode& mode);
    platform::Object* Slot(int k) const;
    int* Drawn(int k);
    void SlowDown();
    platform::Routine WaitAndRevertTimeScale(float scale);
    platform::Routine ShowFinalResult(int due);

    static constexpr float kSlowMotionScale = 0.8f;
    static constexpr double kSlowMotionSeconds = 1.5;

    float finalRate = 0;
    bool setComplete_ = false;
    int slowMotions_ = 0;  // registrations whose 1.5 s of slow motion have not ended
    float paceBeforeSlowMotion_ = 1;
    int resultsDue_ = 0;  // counts the resets: a result due from before one is not shown
};

}  // namespace game
