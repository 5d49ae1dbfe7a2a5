// The run-long keeper of the official draws: one copy survives every load of the main
// scene, reads "Lotto_DB" once per run and holds the latest draw in its own fields. It also
// carries the start-up flag that lets the start-up logo show only once per run.
// Hook: Awake (takes the slot, survives loads and reads the table, so every display that
// starts with the scene finds the latest draw; a later copy removes itself).
// Handler: CheckNumbers (no effect).
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

class LottoRecord : public platform::Component {
  public:
    LOTTO_COMPONENT(LottoRecord)

    static constexpr int kMaxRows = 999;

    static platform::InstanceSlot<LottoRecord> instance;
    bool startUp = true;  // cleared by the start-up logo
    int currentRound = 0;
    int currentNumber1 = 0;
    int currentNumber2 = 0;
    int currentNumber3 = 0;
    int currentNumber4 = 0;
    int currentNumber5 = 0;
    int currentNumber6 = 0;
    int currentNumber7 = 0;
    std::vector<int> recordRound = std::vector<int>(kMaxRows);
    std::vector<int> recordNumber1 = std::vector<int>(kMaxRows);
    std::vector<int> recordNumber2 = std::vector<int>(kMaxRows);
    std::vector<int> recordNumber3 = std::vector<int>(kMaxRows);
    std::vector<int> recordNumber4 = std::vector<int>(kMaxRows);
    std::vector<int> recordNumber5 = std::vector<int>(kMaxRows);
    std::vector<int> recordNumber6 = std::vector<int>(kMaxRows);
    std::vector<int> recordNumber7 = std::vector<int>(kMaxRows);

    void Awake() override;
    void Reflect(platform::Reflector& r) override;

    void CheckNumbers() {}  // kept for the scene's wiring; does nothing

  private:
    void LoadRecords();
};

}  // namespace game
