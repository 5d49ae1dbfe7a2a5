// The jam guard: while a draw runs with balls in the machine and its set incomplete, it
// watches the final check, and when no ball has registered for `jamSeconds` of game time
// it restarts the draw through the automatic restart (error picture, notice, a new fill),
// so a machine that has jammed never leaves the player waiting. Hook: Update.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class FinalCheck;

class JamGuard : public platform::Component {
  public:
    LOTTO_COMPONENT(JamGuard)
    platform::SceneRef<FinalCheck> finalCheck;
    platform::SceneRef<platform::Object> ingUI;  // the in-draw panel: shown while a draw runs
    float jamSeconds = 90.0f;

    void Update() override;
    void Reflect(platform::Reflector& r) override;

  private:
    bool Watching() const;
    double lastProgress_ = 0;
    int registered_ = 0;
};

}  // namespace game
