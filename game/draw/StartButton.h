// The draw controller: starts a draw (start effect, then the play camera at time scale 3),
// restarts it on request, after a fault or from the result screen (each again at time
// scale 3), stops it, and returns to the main scene.
// Which of them applies when is the main scene's state machine's (ScreenStates).
// Hooks: Awake (singleton; a second copy removes its object), Start. Handlers: OnClickStart,
// OnClickReset, OnClickResetFinalUI, OnClickResetError, OnClickStop, OnClickToMain.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace game {

class DataManager;
class BallManager;

class StartButton : public platform::Component {
  public:
    LOTTO_COMPONENT(StartButton)
    static platform::InstanceSlot<StartButton> instance;

    platform::SceneRef<DataManager> dataManager;
    platform::SceneRef<BallManager> ballManager;
    platform::SceneRef<platform::Object> Catch;
    platform::SceneRef<platform::Object> ADbutton;
    platform::SceneRef<platform::Object> MainPannel;
    platform::SceneRef<platform::Object> ingUI;
    platform::SceneRef<platform::Object> finalUI;
    platform::SceneRef<platform::Object> CommonUI;
    platform::SceneRef<platform::Object> IntroUI;
    platform::SceneRef<platform::Object> finalResult;
    platform::SceneRef<platform::Object> cameraMain;
    platform::SceneRef<platform::Object> cameraPlay;
    platform::SceneRef<platform::Object> cameraIntro;
    platform::Template startEffect;
    platform::SceneRef<platform::Object> effectPos;
    platform::SceneRef<platform::Object> errorSprite;
    platform::SceneRef<platform::Object> startText;
    // The refusal of a start whose drum would hold fewer balls than the mode draws.
    std::string tooFewBallsKor;
    std::string tooFewBallsEng;

    void Awake() override;
    void Start() override;
    void OnClickStart();
    void OnClickReset();
    void OnClickResetFinalUI();
    void OnClickResetError();
    void OnClickStop();
    void OnClickToMain();
    void Reflect(platform::Reflector& r) override;

  private:
    platform::Routine WaitAndPlay();
    void ShowRunningPanels();
    void RunAtDrawPace();
    void RefuseStart();
    void EnterDrawing();
    bool RestartApplies();
    static constexpr float kDrawPace = 3.0f;
};

}  // namespace game
