/*
 * Registers the main scene as scene 0 and builds it in a fixed order of steps that share one
 * MainSceneRefs. Each step leaves references to what it made, and later steps read them, so a step
 * moved forward would meet empty references. The managers come first because the screens write
 * straight into DataManager and ModeSelect. The draw wiring comes after the screens, the machine
 * and the balls because it joins objects from different steps to each other. Texts, sounds and the
 * reward price are read from config files, so most wording changes need no code.
 */
#include "game/scene/MainScene.h"

#include "game/ads/AdmobManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Button_SoundSetting.h"
#include "game/data/DataManager.h"
#include "game/data/GameModes.h"
#include "game/data/LocalizeManager.h"
#include "game/data/StoreNotice.h"
#include "game/draw/BallManager.h"
#include "game/draw/BallSetting.h"
#include "game/draw/Catch.h"
#include "game/draw/FinalCheck.h"
#include "game/draw/FinalResult.h"
#include "game/draw/ModeSelect.h"
#include "game/draw/StartButton.h"
#include "game/numbers/RecommendNumbers.h"
#include "game/scene/PlaceholderScenes.h"
#include "game/scene/SceneKit.h"
#include "game/ui/Button_intro.h"
#include "game/ui/MainUI.h"
#include "platform/audio/Audio.h"
#include "platform/core/Config.h"
#include "platform/ui/Widgets.h"

namespace game {

using platform::Object;

namespace {

// Each key is "DataManager." plus the name of the field it fills, so a renamed field keeps its old
// key until both are changed together. Only rewardPrice is given a fallback here, 100.
void ReadDataManagerValues(DataManager* d, const platform::Config& c) {
    auto t = [&](const std::string& key) { return c.Text("DataManager." + key); };
    d->rewardPrice = c.Int("DataManager.rewardPrice", 100);
    d->introStartButtonTextKor = t("introStartButtonTextKor");
    d->introStartButtonTextEng = t("introStartButtonTextEng");
    d->recommendTextKor = t("recommendTextKor");
    d->recommendTextEng = t("recommendTextEng");
    d->commonButton3Kor = t("commonButton3Kor");
    d->commonButton3Eng = t("commonButton3Eng");
    d->commonButton5Kor = t("commonButton5Kor");
    d->commonButton5Eng = t("commonButton5Eng");
    d->commonButton6Kor = t("commonButton6Kor");
    d->commonButton6Eng = t("commonButton6Eng");
    d->commonButton7Kor = t("commonButton7Kor");
    d->commonButton7Eng = t("commonButton7Eng");
    d->commonButton8Kor = t("commonButton8Kor");
    d->commonButton8Eng = t("commonButton8Eng");
    d->commonButton10Kor = t("commonButton10Kor");
    d->commonButton10Eng = t("commonButton10Eng");
    d->ingResetButtonKor = t("ingResetButtonKor");
    d->ingResetButtonEng = t("ingResetButtonEng");
    d->mainStartButtonTextKor = t("mainStartButtonTextKor");
    d->mainStartButtonTextEng = t("mainStartButtonTextEng");
    d->ballSetUseKor = t("ballSetUseKor");
    d->ballSetUseEng = t("ballSetUseEng");
    d->ballSetUse = t("ballSetUse");
    d->ballSetNoUseKor = t("ballSetNoUseKor");
    d->ballSetNoUseEng = t("ballSetNoUseEng");
    d->ballSetNoUse = t("ballSetNoUse");
    d->recent5WeeksTextKor = t("recent5WeeksTextKor");
    d->recent5WeeksTextEng = t("recent5WeeksTextEng");
    d->recent10WeeksTextKor = t("recent10WeeksTextKor");
    d->recent10WeeksTextEng = t("recent10WeeksTextEng");
    d->dailyRewardWaitKor = t("dailyRewardWaitKor");
    d->dailyRewardWaitEng = t("dailyRewardWaitEng");
    d->wordsKor = c.List("DataManager.wordsKor");
    d->wordsEng = c.List("DataManager.wordsEng");
}

// The result has eight clips in index order, whatever the file holds, so a position in the list
// matches the number in its key. For i = 3 the clip is named "audioClips[3]" and its sound comes
// from "AudioManager.clip3", or is "click" if that key is absent.
std::vector<platform::AudioClip> ReadClips(const platform::Config& c) {
    std::vector<platform::AudioClip> clips;
    for (int i = 0; i < 8; ++i) {
        std::string name = "audioClips[" + std::to_string(i) + "]";
        clips.push_back({name, c.Text("AudioManager.clip" + std::to_string(i), "click")});
    }
    return clips;
}

}  // namespace

// Has to run before BuildMainScreens, which uses refs.data and refs.modeSelect without checking
// them.
void BuildManagers(platform::Engine& engine, MainSceneRefs& refs) {
    auto captions = platform::Config::Load("scene/captions.cfg");
    Object* game = engine.CreateObject("GameManager");
    refs.data = game->AddComponent<DataManager>();
    ReadDataManagerValues(refs.data, captions);
    game->AddComponent<LocalizeManager>();
    auto* notice = game->AddComponent<StoreNotice>();
    notice->notKeptKor = captions.Text("StoreNotice.notKeptKor");
    notice->notKeptEng = captions.Text("StoreNotice.notKeptEng");
    notice->setAsideKor = captions.Text("StoreNotice.setAsideKor");
    notice->setAsideEng = captions.Text("StoreNotice.setAsideEng");
    notice->busyKor = captions.Text("StoreNotice.busyKor");
    notice->busyEng = captions.Text("StoreNotice.busyEng");
    refs.modeSelect = game->AddComponent<ModeSelect>();
    // Without a configured mode, the first entry of the shipped table is used. front() needs that
    // table to hold at least one mode, and reordering the table changes this default.
    refs.modeSelect->mode = captions.Text("ModeSelect.mode", GameModes::Shipped().all().front().id);

    auto sounds = platform::Config::Load("audio/clips.cfg");
    Object* audioObject = engine.CreateObject("AudioManager");
    // The source goes on the same object ahead of AudioManager, so it is already present when the
    // manager is added.
    audioObject->AddComponent<platform::AudioSource>();
    refs.audio = audioObject->AddComponent<AudioManager>();
    refs.audio->audioClips = ReadClips(sounds);
    refs.audio->click = {"click", sounds.Text("AudioManager.click", "tick")};
    refs.audio->hit = {"hit", sounds.Text("AudioManager.hit", "knock")};
}

void RegisterGameScenes(platform::Engine& engine) {
    // The scene is handed over as a function, not as finished objects, so the engine can build it
    // anew on a later load.
    engine.RegisterScene(0, "Main", BuildMainScene);
    RegisterPlaceholderScenes(engine);
}

void BuildMainScene(platform::Engine& engine) {
    // The references live only while the scene is being built. A component that needs one later
    // must be given its own copy, as the wiring steps do; a handler that captured refs by
    // reference would be left dangling.
    MainSceneRefs refs;
    BuildManagers(engine, refs);
    BuildMainScreens(engine, refs);
    BuildMachine(engine, refs);
    BuildBalls(engine, refs);
    WireDrawControl(engine, refs);
    BuildNumbersScreens(engine, refs);
    BuildNavigation(engine, refs);
    BuildSharing(engine, refs);
    BuildScreenStates(engine, refs);
}

}  // namespace game

namespace game {

namespace {
// The template holds a recipe that dresses whichever object it is given: a coloured sphere playing
// "Burst". The colour is captured by value because the recipe is used after this call has
// returned.
platform::Template EffectTemplate(const std::string& name, platform::Color color) {
    return {name, [color](Object& o) {
                auto* look = o.AddComponent<platform::MeshRenderer>();
                look->shape = platform::MeshShape::Sphere;
                look->color = color;
                o.AddComponent<platform::Animation>()->Play("Burst");
            }};
}
}  // namespace

// Gives the draw's components the objects they work on. It uses the start button, ball manager,
// sphere, catcher, final check and final result directly, so the steps that set them must have
// run.
void WireDrawControl(platform::Engine& engine, MainSceneRefs& refs) {
    StartButton* s = refs.startButton;
    s->dataManager = refs.data;
    s->ballManager = refs.ballManager;
    s->Catch = refs.catchZone;
    s->MainPannel = refs.mainPannel;
    s->ingUI = refs.ingUI;
    s->finalUI = refs.finalUI;
    s->CommonUI = refs.commonUI;
    s->IntroUI = refs.introUI;
    s->finalResult = refs.finalResultUI;
    s->cameraMain = refs.cameraMain;
    s->cameraPlay = refs.cameraPlay;
    s->cameraIntro = refs.cameraIntro;
    s->startEffect = EffectTemplate("StartEffect", {1.0f, 0.85f, 0.3f, 0.8f});
    s->effectPos = engine.CreateObject("EffectPos", refs.machine);
    // The sphere's position is copied once. The effect spot is a child of the machine, not of the
    // sphere, so moving the sphere afterwards does not carry the spot with it.
    s->effectPos->SetPosition(refs.sphere->position());

    // The intro button was made before the main panel existed and no reference to it was kept, so
    // it is looked up by type and completed here.
    for (auto* intro : engine.FindComponents<Button_intro>()) {
        intro->mainUI = refs.mainPannel;
        intro->introUI = refs.introUI;
        intro->camera1 = refs.cameraMain;
        intro->camera6 = refs.cameraIntro;
    }
    refs.ballManager->ingUI = refs.ingUI;

    auto& board = refs.boardLabels;
    Catch* c = refs.catcher;
    c->finalNumbers = board;
    platform::SceneRef<Object>* catchSlots[] = {
        &c->FinalNumber1, &c->FinalNumber2, &c->FinalNumber3, &c->FinalNumber4,
        &c->FinalNumber5, &c->FinalNumber6, &c->FinalNumber7};
    FinalCheck* f = refs.finalCheck;
    platform::SceneRef<Object>* checkSlots[] = {
        &f->FinalNumber1, &f->FinalNumber2, &f->FinalNumber3, &f->FinalNumber4,
        &f->FinalNumber5, &f->FinalNumber6, &f->FinalNumber7};
    // Catch and FinalCheck point at the same seven labels, so both work on one board. Index 0
    // fills FinalNumber1 in both and index 6 fills FinalNumber7. The board must already hold seven
    // labels, since the index is not checked.
    for (size_t k = 0; k < 7; ++k) *catchSlots[k] = *checkSlots[k] = board[k];
    c->ballManager = refs.ballManager;
    // Catch receives the object that carries the StartButton component, which is "DrawControl",
    // not the button the player sees.
    c->StartButton = refs.startButton ? &refs.startButton->gameObject() : nullptr;
    c->catchEffect = EffectTemplate("CatchEffect", {0.4f, 0.9f, 1.0f, 0.8f});
    f->checkEffect = EffectTemplate("CheckEffect", {1.0f, 1.0f, 1.0f, 0.8f});
    f->SaveButton = refs.saveButton;
    f->FinalResultUI = refs.finalResultUI;
    FinalResult* r = refs.finalResult;
    // FinalCheck takes over the result screen's labels as they stand now. BuildResultScreen must
    // have filled them, and a label replaced in FinalResult later would have to be replaced here
    // too.
    f->FinalResultRateText = r->finalResultRate;
    f->finalResultNumber1 = r->finalResultNumber1;
    f->finalResultNumber2 = r->finalResultNumber2;
    f->finalResultNumber3 = r->finalResultNumber3;
    f->finalResultNumber4 = r->finalResultNumber4;
    f->finalResultNumber5 = r->finalResultNumber5;
    f->finalResultNumber6 = r->finalResultNumber6;
    f->finalResultLuckyNumber = r->finalResultLuckyNumber;
}

}  // namespace game
