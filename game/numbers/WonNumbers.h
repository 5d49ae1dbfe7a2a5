// The display of the latest official draw: a title with the draw's sequence number and one
// label per number (the six winning numbers, then the bonus). It reads the run-long
// LottoRecord when it starts. Hook: Start.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class WonNumbers : public platform::Component {
  public:
    LOTTO_COMPONENT(WonNumbers)

    int number = 0;
    std::vector<int> wonNumbers = std::vector<int>(7);
    std::string comment = "Congratulation";
    platform::SceneRef<platform::Object> commentTitle;
    std::vector<platform::SceneRef<platform::Object>> wonNumbersView;

    void Start() override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
