/*
 * Builds the canvas of the main scene, from the intro and the mode choice to the draw, the result
 * and the notices. The helpers create panels and buttons through SceneKit, wire clicks to handlers
 * by name, and pass the labels on to DataManager, ModeSelect and FinalResult, which hold their
 * texts or work on them. Order matters: the ball pool must exist before the mode buttons, the main
 * panel before its children, and the StartButton controller before the draw and result buttons
 * that call it. What later steps need is left in MainSceneRefs.
 */
#include "game/ads/AdmobManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Button_SoundSetting.h"
#include "game/data/DataManager.h"
#include "game/data/GameModes.h"
#include "game/draw/BallManager.h"
#include "game/draw/BallSetting.h"
#include "game/draw/FinalResult.h"
#include "game/draw/ModeSelect.h"
#include "game/draw/StartButton.h"
#include "game/numbers/RecommendNumbers.h"
#include "game/scene/MainScene.h"
#include "game/scene/SceneKit.h"
#include "game/ui/Button_intro.h"
#include "game/ui/MainUI.h"

namespace game {

using platform::Object;

namespace {

// The button starts with an empty caption, and its caption object goes to DataManager, which holds
// the wording for it. Button_intro is still incomplete here: WireDrawControl gives it its panels
// and cameras once those exist.
void BuildIntro(SceneKit& kit, MainSceneRefs& refs, const platform::Config& captions) {
    refs.introUI = kit.Panel("IntroUI", refs.canvas);
    kit.Label("IntroTitle", refs.introUI, kit.Caption(captions, "Captions.title"));
    Object* enter = kit.ButtonObject("IntroStartButton", refs.introUI, "");
    refs.data->introStartText = SceneKit::CaptionOf(enter);
    auto* intro = enter->AddComponent<Button_intro>();
    SceneKit::Wire(enter, intro, "OnClickEnter");
}

// Makes one button on the intro panel and one panel of its own for each shipped mode, so a new row
// in the mode table adds both. It needs refs.mainPannel and refs.ballManager to be set.
void BuildModePanels(SceneKit& kit, MainSceneRefs& refs, const platform::Config& captions) {
    ModeSelect* modes = refs.modeSelect;
    modes->intro = kit.Panel("ModeIntro", refs.mainPannel);
    const auto& table = GameModes::Shipped().all();
    for (size_t i = 0; i < table.size(); ++i) {
        const GameMode& mode = table[i];
        // The caption key uses mode.name while the object names use mode.panel. The same caption
        // serves the button and the title of the panel it leads to.
        std::string caption = kit.Caption(captions, "Captions." + mode.name);
        Object* button = kit.ButtonObject(mode.panel + "Button", modes->intro, caption);
        // The mode's id is wired in as the handler's argument, so one SetMode serves every button.
        // It is wired ahead of BallMake because the fill is meant for the mode just chosen.
        SceneKit::Wire(button, modes, "SetMode", mode.id);
        // A chosen mode fills the drum at once. The way back to the mode choice empties
        // the drum and stops a fill still running there, so the drum holds only the
        // chosen mode's balls.
        SceneKit::Wire(button, refs.ballManager, "BallMake");
        // The panel is stored under the mode's index in the table, so modePanels follows the
        // table's order, and the same pointer is kept to attach the title and the back button.
        Object* panel = modes->modePanels[i] = kit.Panel(mode.panel, refs.mainPannel);
        kit.Label(mode.panel + "Title", panel, caption);
        Object* back =
            kit.ButtonObject(mode.panel + "Back", panel, kit.Caption(captions, "Captions.back"));
        SceneKit::Wire(back, modes, "BackToIntro");
        SceneKit::Wire(back, refs.ballManager, "Initializing");
    }
    // The recommend panel belongs to no single mode, so it is made once, outside the loop. Its
    // button has no caption of its own; DataManager gets the label to fill.
    modes->recommendPannel = kit.Panel("RecommendPannel", refs.mainPannel);
    Object* recommend = kit.ButtonObject("RecommendButton", modes->recommendPannel, "");
    refs.recommend = recommend->AddComponent<RecommendNumbers>();
    refs.data->recommendButtonText = SceneKit::CaptionOf(recommend);
    modes->recommendReport = kit.Panel("RecommendReport", refs.mainPannel);
}

void BuildStartButton(SceneKit& kit, MainSceneRefs& refs) {
    // The controller lives on an object that is active at load, so it registers before
    // anything needs it; the button on the main screen is wired to it.
    Object* control = kit.engine().CreateObject("DrawControl");
    // "StartButton" names two things: this component on DrawControl, and the visible button object
    // below. The reset, stop and result buttons made later are wired to the component, so this
    // helper must run before theirs.
    refs.startButton = control->AddComponent<StartButton>();
    Object* start = kit.ButtonObject("StartButton", refs.mainPannel, "");
    refs.startButton->startText = SceneKit::CaptionOf(start);
    SceneKit::Wire(start, refs.startButton, "OnClickStart");
}

// Fills the bar with the points, the daily reward and ten numbered buttons. Apart from the sound
// switch, the numbered buttons get their handlers in BuildNavigation or other later steps, which
// find them through refs.commonButtons.
void BuildCommonBar(SceneKit& kit, MainSceneRefs& refs, const platform::Config& captions) {
    refs.commonUI = kit.Panel("CommonUI", refs.canvas);
    refs.data->pointText = kit.Label("PointText", refs.commonUI, "");
    Object* reward = kit.ButtonObject("DailyRewardButton", refs.commonUI,
                                      kit.Caption(captions, "Captions.dailyReward"));
    SceneKit::Wire(reward, refs.data, "TakeDailyReward");
    refs.data->dailyRewardButton = reward;
    // The reward button's own caption doubles as the info text, so whatever DataManager writes
    // there appears on the button.
    refs.data->dailyRewardInfoText = SceneKit::CaptionOf(reward);
    refs.data->dailyRewardAlarm = kit.Panel("DailyRewardAlarm", refs.commonUI);
    // Pointers to the label fields let the loop below assign them by number. CommonButton3 is i =
    // 3, so it goes through labels[2] into commonButton3Text; the entries must stay in bar order.
    platform::SceneRef<Object>* labels[] = {
        &refs.data->commonButton1Text, &refs.data->commonButton2Text, &refs.data->commonButton3Text,
        &refs.data->commonButton4Text, &refs.data->commonButton5Text, &refs.data->commonButton6Text,
        &refs.data->commonButton7Text, &refs.data->commonButton8Text, &refs.data->commonButton9Text,
        &refs.data->commonButton10Text};
    std::vector<Object*> buttons;
    for (int i = 1; i <= 10; ++i) {
        // Buttons 1, 2, 4 and 9 show the same symbol in every language.
        std::string fixed = captions.Text("DataManager.commonButton" + std::to_string(i));
        buttons.push_back(
            kit.ButtonObject("CommonButton" + std::to_string(i), refs.commonUI, fixed));
        *labels[i - 1] = SceneKit::CaptionOf(buttons.back());
    }
    // The list counts from 0 while the names count from 1, so CommonButton1 is at index 0. Later
    // steps look buttons up by position, so inserting one in the middle would shift their
    // handlers.
    refs.commonButtons.assign(buttons.begin(), buttons.end());
    // Index 1 is CommonButton2.
    Object* sound = buttons[1];  // the sound switch
    auto* soundSetting = sound->AddComponent<Button_SoundSetting>();
    SceneKit::Wire(sound, soundSetting, "OnClickSound");
}

// Must follow BuildStartButton, because the reset and stop buttons call the controller in
// refs.startButton.
void BuildDrawPanels(SceneKit& kit, MainSceneRefs& refs, const platform::Config& captions) {
    refs.ingUI = kit.Panel("IngUI", refs.canvas, false);
    Object* reset = kit.ButtonObject("IngResetButton", refs.ingUI, "");
    refs.data->ingResetButtonText = SceneKit::CaptionOf(reset);
    SceneKit::Wire(reset, refs.startButton, "OnClickReset");
    Object* stop =
        kit.ButtonObject("StopButton", refs.ingUI, kit.Caption(captions, "Captions.stop"));
    SceneKit::Wire(stop, refs.startButton, "OnClickStop");
    kit.Label("CatchInfo", refs.ingUI, kit.Caption(captions, "Captions.catchInfo"));

    refs.finalUI = kit.Panel("FinalUI", refs.canvas, false);
    // Each number has a slot panel with a label inside. The label goes to boardLabels, where
    // WireDrawControl expects seven in order, and the slot goes to ModeSelect. Slots 1 to 6 join
    // finalNumbers and slot 7 joins luckyNumbers, so ModeSelect can treat the lucky number apart
    // from the rest.
    for (int k = 1; k <= 7; ++k) {
        Object* slot = kit.Panel("FinalSlot" + std::to_string(k), refs.finalUI);
        refs.boardLabels.push_back(kit.Label("FinalNumber" + std::to_string(k), slot, " "));
        if (k <= 6)
            refs.modeSelect->finalNumbers.push_back(slot);
        else
            refs.modeSelect->luckyNumbers.push_back(slot);
    }
}

// The FinalResult component sits on the screen's own root object and receives its texts and labels
// here. WireDrawControl then passes the number labels on to FinalCheck, so each must be created in
// this helper.
void BuildResultScreen(SceneKit& kit, MainSceneRefs& refs, const platform::Config& captions) {
    refs.finalResultUI = kit.Panel("FinalResultUI", refs.canvas, false);
    auto* result = refs.finalResultUI->AddComponent<FinalResult>();
    refs.finalResult = result;
    auto t = [&](const std::string& key) { return captions.Text("FinalResult." + key); };
    result->finalResultNumbersTitleKor = t("finalResultNumbersTitleKor");
    result->finalResultNumbersTitleEng = t("finalResultNumbersTitleEng");
    result->finalResultNumbersRateTitleKor = t("finalResultNumbersRateTitleKor");
    result->finalResultNumbersRateTitleEng = t("finalResultNumbersRateTitleEng");
    result->finalResultLuckyNumberTitleKor = t("finalResultLuckyNumberTitleKor");
    result->finalResultLuckyNumberTitleEng = t("finalResultLuckyNumberTitleEng");
    result->saveTextKor = t("saveTextKor");
    result->saveTextEng = t("saveTextEng");
    Object* box = refs.finalResultUI;
    result->finalResultNumbersTitleText = kit.Label("ResultNumbersTitle", box, "");
    platform::SceneRef<Object>* numbers[] = {
        &result->finalResultNumber1, &result->finalResultNumber2, &result->finalResultNumber3,
        &result->finalResultNumber4, &result->finalResultNumber5, &result->finalResultNumber6};
    // The labels begin as a single space, like those on the final board, until a draw supplies
    // numbers.
    for (int k = 1; k <= 6; ++k)
        *numbers[k - 1] = kit.Label("ResultNumber" + std::to_string(k), box, " ");
    result->finalResultNumbersRateTitleText = kit.Label("ResultRateTitle", box, "");
    result->finalResultRate = kit.Label("ResultRate", box, " ");
    result->finalResultLuckyNumberTitleText = kit.Label("ResultLuckyTitle", box, "");
    result->finalResultLuckyNumber = kit.Label("ResultLuckyNumber", box, " ");
    // The lucky title and number join the list that already has FinalSlot7, so this file puts
    // three objects into luckyNumbers and ModeSelect can handle the lucky number on both screens
    // together.
    refs.modeSelect->luckyNumbers.push_back(result->finalResultLuckyNumberTitleText);
    refs.modeSelect->luckyNumbers.push_back(result->finalResultLuckyNumber);
    refs.saveButton = kit.ButtonObject("SaveButton", box, "");
    // The save button starts inactive. Its reference is kept so that WireDrawControl can hand it
    // to FinalCheck.
    refs.saveButton->SetActive(false);
    result->SaveText = SceneKit::CaptionOf(refs.saveButton);
    Object* again = refs.resultRestartButton =
        kit.ButtonObject("ResultRestartButton", box, kit.Caption(captions, "Captions.restart"));
    SceneKit::Wire(again, refs.startButton, "OnClickResetFinalUI");
    // The restart from the result empties the drum; filling it again keeps the draw going.
    SceneKit::Wire(again, refs.ballManager, "BallMake");
    Object* home = refs.resultHomeButton =
        kit.ButtonObject("ResultHomeButton", box, kit.Caption(captions, "Captions.home"));
    // This handler is provisional: WireExits in the navigation step clears it and puts
    // OnClickToHome in its place.
    SceneKit::Wire(home, refs.startButton, "OnClickToMain");
}

// The error panel goes to the StartButton component, from which the navigation step picks it up
// again to add its ErrorSprite behaviour.
void BuildNotices(SceneKit& kit, MainSceneRefs& refs, const platform::Config& captions) {
    Object* error = kit.Panel("ErrorSprite", refs.canvas);
    error->AddComponent<platform::Image>()->sprite = "error";
    refs.startButton->errorSprite = error;
    // No reference to the two sound labels is kept here, so their object names are what other code
    // has to find them by. Both start inactive.
    kit.Label("soundOnText", refs.canvas, kit.Caption(captions, "Captions.soundOn"))
        ->SetActive(false);
    kit.Label("soundOffText", refs.canvas, kit.Caption(captions, "Captions.soundOff"))
        ->SetActive(false);

    Object* admobObject = kit.engine().CreateObject("AdmobManager");
    refs.admob = admobObject->AddComponent<AdmobManager>();
    // The debug box is a child of the AdmobManager object, not of the canvas, so it stays with the
    // manager that writes to it.
    Object* box = kit.Panel("DebugMessageBox", admobObject, false);
    refs.admob->debugMessageBox = box;
    refs.admob->debugMessage = kit.Label("DebugMessage", box, "");
}

}  // namespace

// Needs the managers built first. The helpers share one SceneKit, so every element here takes its
// layout from ui/layout.cfg.
void BuildMainScreens(platform::Engine& engine, MainSceneRefs& refs) {
    auto layout = platform::Config::Load("ui/layout.cfg");
    auto captions = platform::Config::Load("scene/captions.cfg");
    SceneKit kit(engine, layout);

    // The ball pool's object comes first so the mode buttons can be wired to it.
    Object* pool = engine.CreateObject("BallManager");
    refs.ballManager = pool->AddComponent<BallManager>();
    refs.ballManager->ballSetting = pool->AddComponent<BallSetting>();

    refs.canvas = kit.Panel("Canvas", nullptr);
    BuildIntro(kit, refs, captions);
    // The main panel is made between two helpers because BuildModePanels and BuildStartButton
    // attach children to it.
    refs.mainPannel = kit.Panel("MainPannel", refs.canvas, false);
    refs.mainPannel->AddComponent<MainUI>();
    BuildModePanels(kit, refs, captions);
    BuildStartButton(kit, refs);
    BuildCommonBar(kit, refs, captions);
    BuildDrawPanels(kit, refs, captions);
    BuildResultScreen(kit, refs, captions);
    BuildNotices(kit, refs, captions);
}

}  // namespace game
