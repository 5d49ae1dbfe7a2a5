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
    platform::Object* canvas = nullptr;
    platform::Object* world = nullptr;
    platform::Object* introUI = nullptr;
    platform::Object* mainPannel = nullptr;
    platform::Object* commonUI = nullptr;
    platform::Object* ingUI = nullptr;
    platform::Object* finalUI = nullptr;
    platform::Object* finalResultUI = nullptr;
    platform::Object* cameraMain = nullptr;
    platform::Object* cameraPlay = nullptr;
    platform::Object* cameraIntro = nullptr;
    platform::Object* machine = nullptr;
    platform::Object* sphere = nullptr;
    platform::Object* catchZone = nullptr;
    platform::Object* saveButton = nullptr;
    platform::Object* resultRestartButton = nullptr;
    platform::Object* resultHomeButton = nullptr;
    std::vector<platform::Object*> commonButtons;  // CommonButton1 ... CommonButton10
    std::vector<platform::Object*> boardLabels;    // FinalNumber1 ... FinalNumber7
    DataManager* data = nullptr;
    StartButton* startButton = nullptr;
    ModeSelect* modeSelect = nullptr;
    BallManager* ballManager = nullptr;
    AudioManager* audio = nullptr;
    AdmobManager* admob = nullptr;
    FinalCheck* finalCheck = nullptr;
    Catch* catcher = nullptr;
    FinalResult* finalResult = nullptr;
    RecommendNumbers* recommend = nullptr;
    std::vector<Spring*> balls;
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
