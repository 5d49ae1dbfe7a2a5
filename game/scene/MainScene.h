// The main scene (build index 0) and the other scenes of the game, built from code and
// the scene values under assets/. Each builder adds its own part of the scene; the refs
// let later parts wire into objects made earlier.
#pragma once

#include <vector>

#include "platform/core/Config.h"
#include "platform/core/Engine.h"

namespace game {

class DataManager;
class StartButton;
class ModeSelect;
class BallManager;
class AudioManager;
class AdmobManager;
class Spring;
class FinalCheck;
class Catch;
class FinalResult;
class RecommendNumbers;

struct MainSceneRefs {
    platform::SceneRef<platform::Object> canvas;
    platform::SceneRef<platform::Object> world;
    platform::SceneRef<platform::Object> introUI;
    platform::SceneRef<platform::Object> mainPannel;
    platform::SceneRef<platform::Object> commonUI;
    platform::SceneRef<platform::Object> ingUI;
    platform::SceneRef<platform::Object> finalUI;
    platform::SceneRef<platform::Object> finalResultUI;
    platform::SceneRef<platform::Object> cameraMain;
    platform::SceneRef<platform::Object> cameraPlay;
    platform::SceneRef<platform::Object> cameraIntro;
    platform::SceneRef<platform::Object> machine;
    platform::SceneRef<platform::Object> sphere;
    platform::SceneRef<platform::Object> catchZone;
    platform::SceneRef<platform::Object> saveButton;
    platform::SceneRef<platform::Object> resultRestartButton;
    platform::SceneRef<platform::Object> resultHomeButton;
    std::vector<platform::SceneRef<platform::Object>>
        commonButtons;  // CommonButton1 ... CommonButton10
    std::vector<platform::SceneRef<platform::Object>> boardLabels;  // FinalNumber1 ... FinalNumber7
    platform::SceneRef<DataManager> data;
    platform::SceneRef<StartButton> startButton;
    platform::SceneRef<ModeSelect> modeSelect;
    platform::SceneRef<BallManager> ballManager;
    platform::SceneRef<AudioManager> audio;
    platform::SceneRef<AdmobManager> admob;
    platform::SceneRef<FinalCheck> finalCheck;
    platform::SceneRef<Catch> catcher;
    platform::SceneRef<FinalResult> finalResult;
    platform::SceneRef<RecommendNumbers> recommend;
    std::vector<platform::SceneRef<Spring>> balls;
};

// Registers the main scene and the scenes it leads to.
void RegisterGameScenes(platform::Engine& engine);
void BuildMainScene(platform::Engine& engine);

// The parts, in the order they are built.
void BuildManagers(platform::Engine& engine, MainSceneRefs& refs);
void BuildMainScreens(platform::Engine& engine, MainSceneRefs& refs);
void BuildMachine(platform::Engine& engine, MainSceneRefs& refs);
void BuildBalls(platform::Engine& engine, MainSceneRefs& refs);
void WireDrawControl(platform::Engine& engine, MainSceneRefs& refs);
void BuildNumbersScreens(platform::Engine& engine, MainSceneRefs& refs);  // NumbersScreens.cpp
void BuildNavigation(platform::Engine& engine, MainSceneRefs& refs);      // Navigation.cpp
void BuildSharing(platform::Engine& engine, MainSceneRefs& refs);         // Sharing.cpp
void BuildScreenStates(platform::Engine& engine, MainSceneRefs& refs);    // States.cpp

}  // namespace game
