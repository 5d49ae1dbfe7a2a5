/*
 * Builds the UI objects for the latest draw, saved sets, the record list, ball settings and
 * recommendations. The entry point at the end loads two configs, one for layout and one for
 * captions and tuning values, and passes them through a shared kit to one builder per screen. A
 * builder creates panels, labels and buttons, stores them in the fields of a game component and
 * wires buttons to that component's handlers by name. The data manager, ball manager, mode select
 * and recommendation component arrive ready made in the scene refs, so they must be filled in
 * before this code runs.
 */
#include "game/data/DataManager.h"
#include "game/draw/BallManager.h"
#include "game/draw/BallSetting.h"
#include "game/draw/ModeSelect.h"
#include "game/numbers/BallSettingList.h"
#include "game/numbers/BallToggle.h"
#include "game/numbers/Button_RecordNumbers.h"
#include "game/numbers/LottoRecord.h"
#include "game/numbers/NumbersManager.h"
#include "game/numbers/RecommendNumbers.h"
#include "game/numbers/RecordNumbers.h"
#include "game/numbers/WonNumbers.h"
#include "game/scene/MainScene.h"
#include "game/scene/SceneKit.h"

namespace game {

using platform::Object;

namespace {

// Captions of these screens follow the device language the way the scene's own texts do:
// Korean shows the "Kor" caption, every other language the "Eng" one.
class NumbersCaptions {
  public:
    NumbersCaptions(const platform::Config& c, bool korean) : c_(c), korean_(korean) {}
    // With key "close" this reads "Captions.closeKor" on a Korean device and "Captions.closeEng"
    // elsewhere.
    std::string operator()(const std::string& key) const {
        return c_.Text("Captions." + key + (korean_ ? "Kor" : "Eng"));
    }
    // For keys whose caption is the same in both languages, such as "prev", or that already carry
    // their suffix, such as "ballToggleEng".
    std::string Fixed(const std::string& key) const { return c_.Text("Captions." + key); }

  private:
    // Held by reference, so the config must outlive this object; BuildNumbersScreens keeps both as
    // locals.
    const platform::Config& c_;
    bool korean_;
};

// Sets position and size and leaves the rectangle's other settings, such as layer and background,
// as they were. Called after the kit has made an object, it overrides the position the layout gave
// by name.
void Place(Object* o, float x, float y, float w, float h) {
    auto* rect = o->GetComponent<platform::UiRect>();
    if (!rect) rect = o->AddComponent<platform::UiRect>();
    rect->x = x;
    rect->y = y;
    rect->width = w;
    rect->height = h;
}

// "left top width height gap" of a row of cells, with defaults for a missing entry.
std::vector<float> RowCells(const platform::Config& layout, const std::string& key,
                            std::vector<float> fallback) {
    // The fallback also sets how many numbers an entry must have, which keeps the callers' fixed
    // indices in range. An entry with four numbers where five are needed is dropped as a whole,
    // not filled up from the defaults.
    auto v = layout.Floats(key);
    return v.size() == fallback.size() ? v : fallback;
}

void BuildLatestDraw(SceneKit& kit, MainSceneRefs& refs, const platform::Config& values) {
    // The keeper of the draws survives scene loads; a copy made by a later load removes
    // itself, so the table is read once per run.
    kit.engine().CreateObject("LottoRecord")->AddComponent<LottoRecord>();
    Object* panel = kit.Panel("WonNumbersPanel", refs.introUI);
    auto* won = panel->AddComponent<WonNumbers>();
    won->comment = values.Text("WonNumbers.comment", "Congratulation");
    won->commentTitle = kit.Label("WonNumbersTitle", panel, "");
    auto cells = RowCells(kit.layout(), "WonNumbersRow.cells", {80, 950, 70, 70, 10});
    for (int k = 1; k <= 7; ++k) {
        Object* label = kit.Label("WonNumber" + std::to_string(k), panel, "");
        // With the defaults the step is 70 + 10 = 80, so the first label starts at x = 80, the
        // third at 240 and the seventh at 560, ending at 630.
        Place(label, cells[0] + static_cast<float>(k - 1) * (cells[2] + cells[4]), cells[1],
              cells[2], cells[3]);
        // Appended in drawing order, so index k - 1 holds the label named WonNumber k.
        won->wonNumbersView.push_back(label);
    }
}

void BuildSavedSets(SceneKit& kit, MainSceneRefs& refs, const NumbersCaptions& text) {
    // The save button carries the store of saved sets: a save hides the button and shows
    // the confirmation, closing the confirmation brings the button back.
    auto* saver = refs.saveButton->AddComponent<NumbersManager>();
    saver->datamanager = refs.data;
    saver->notSavedText = text("notSaved");
    // Pointers to the six separate fields let the loop below fill them by index.
    platform::SceneRef<Object>* board[] = {&saver->FinalNumber1, &saver->FinalNumber2,
                                           &saver->FinalNumber3, &saver->FinalNumber4,
                                           &saver->FinalNumber5, &saver->FinalNumber6};
    // Stops at the shorter of the two lists: with four board labels, FinalNumber5 and FinalNumber6
    // stay as they were.
    for (size_t k = 0; k < 6 && k < refs.boardLabels.size(); ++k) *board[k] = refs.boardLabels[k];
    SceneKit::Wire(refs.saveButton, saver, "saveNumbers");
    // Starts hidden, under the final result screen, so it shows only once it is switched on after
    // a save.
    Object* message = kit.Panel("SaveSuccessMsg", refs.finalResultUI, false);
    kit.Label("SaveSuccessText", message, text("saveSuccess"));
    SceneKit::Wire(kit.ButtonObject("SaveSuccessClose", message, text("close")), saver, "MsgClose");
    saver->saveSuccessMsg = message;
}

void BuildRecordList(SceneKit& kit, MainSceneRefs& refs, const NumbersCaptions& text) {
    Object* panel = kit.Panel("RecordUI", refs.canvas, false);
    auto* list = panel->AddComponent<RecordNumbers>();
    kit.Label("RecordTitle", panel, text("recordTitle"));
    // Must hold at least NumbersManager::kSlots entries, since the loop below runs to that count
    // and indexes this array. Raising kSlots above ten needs more fields here and in
    // RecordNumbers.
    platform::SceneRef<Object>* slots[] = {
        &list->RecordNumbers1, &list->RecordNumbers2, &list->RecordNumbers3, &list->RecordNumbers4,
        &list->RecordNumbers5, &list->RecordNumbers6, &list->RecordNumbers7, &list->RecordNumbers8,
        &list->RecordNumbers9, &list->RecordNumbers10};
    auto rows = RowCells(kit.layout(), "RecordRows.rows", {80, 230, 560, 70});
    for (int k = 1; k <= NumbersManager::kSlots; ++k) {
        Object* label = kit.Label("RecordNumbers" + std::to_string(k), panel, "");
        // By default a row starts where the one before it ends: row 1 is at y = 230, row 2 at 300
        // and row 10 at 230 + 9 * 70 = 860.
        Place(label, rows[0], rows[1] + static_cast<float>(k - 1) * rows[3], rows[2], rows[3]);
        *slots[k - 1] = label;
    }
    // The control component lives on the third common button. With fewer buttons the list and its
    // rows still exist, hidden, but the open, clear and close controls are not made.
    if (refs.commonButtons.size() < 3) return;
    Object* open = refs.commonButtons[2];  // "Records" on the common bar
    auto* control = open->AddComponent<Button_RecordNumbers>();
    control->RecordNumbersUI = panel;
    control->MainUI = refs.mainPannel;
    control->notClearedText = text("notCleared");
    SceneKit::Wire(open, control, "RecordNumbersTurnOn");
    SceneKit::Wire(kit.ButtonObject("RecordClearAll", panel, text("recordClear")), control,
                   "RecordNumbersClearAll");
    SceneKit::Wire(kit.ButtonObject("RecordClose", panel, text("close")), control,
                   "RecordNumbersTurnOff");
    // A child of the record panel, hidden at first. Clearing takes two steps: the clear button
    // calls RecordNumbersClearAll, and the yes button here calls RecordNumbersClearAllConfirm.
    Object* ask = kit.Panel("RecordClearConfirm", panel, false);
    kit.Label("RecordClearConfirmText", ask, text("recordClearAsk"));
    SceneKit::Wire(kit.ButtonObject("RecordClearConfirmYes", ask, text("recordClearYes")), control,
                   "RecordNumbersClearAllConfirm");
    SceneKit::Wire(kit.ButtonObject("RecordClearConfirmNo", ask, text("cancel")), control,
                   "RecordNumbersClearAllCancel");
    control->clearConfirm = ask;
}

void BuildBallList(SceneKit& kit, MainSceneRefs& refs, Object* panel, const NumbersCaptions& text) {
    auto* list = panel->AddComponent<BallSettingList>();
    // The same ball setting is handed to the grid's toggles, so the list and the grid work on one
    // shared state. The ball manager must already hold it when this runs.
    list->ballSetting = refs.ballManager->ballSetting;
    list->currentBallInfoText = kit.Label("BallInfoText", panel, "");
    kit.Label("BallCount5wTitle", panel, text("count5w"));
    list->currentBallChoiceCount5wText = kit.Label("BallCount5wText", panel, "");
    kit.Label("BallCount10wTitle", panel, text("count10w"));
    list->currentBallChoiceCount10wText = kit.Label("BallCount10wText", panel, "");
    list->toggleUseText = kit.Label("BallUseMark", panel, "");
    list->toggleUsingMessageText = kit.Label("BallUseMessage", panel, "");
    SceneKit::Wire(kit.ButtonObject("BallListPrev", panel, text.Fixed("prev")), list,
                   "OnClickButtonListPrev");
    SceneKit::Wire(kit.ButtonObject("BallListNext", panel, text.Fixed("next")), list,
                   "OnClickButtonListNext");
    SceneKit::Wire(kit.ButtonObject("BallListToggle", panel, text("toggle")), list, "SetBall");
    SceneKit::Wire(kit.ButtonObject("AutoFilterButton", panel, text("autoFilter")), list,
                   "AutoFilter");
}

void BuildBallGrid(SceneKit& kit, MainSceneRefs& refs, Object* panel, const NumbersCaptions& text) {
    Object* grid = kit.Panel("BallToggleGrid", panel);
    // columns, left, top, cell width, cell height, gap
    auto cells = RowCells(kit.layout(), "BallToggleGrid.cells", {9, 16, 500, 72, 100, 4});
    // The column count divides and is a modulus below, so a configured 0 or negative number
    // becomes 1. A fraction is cut off: 9.7 gives 9.
    int columns = std::max(1, static_cast<int>(cells[0]));
    // The cell's number caption ("10번 볼") keeps clear of the cell's edges.
    float labelFont = kit.layout().Float("BallToggleGrid.font", 17);
    // The grid's size comes from the statistics, so the number of cells follows the data manager
    // and not the layout.
    const int numbers = static_cast<int>(DataManager::StatisticsNumbers());
    for (int n = 1; n <= numbers; ++n) {
        std::string name = "BallToggle" + std::to_string(n);
        Object* cell = kit.ButtonObject(name, grid, "");
        // Numbers count from 1, so n - 1 gives the cell's place. With the defaults, number 12 has
        // index 11: column 11 % 9 = 2 and row 11 / 9 = 1, hence x = 16 + 2 * 76 = 168 and y = 500
        // + 104 = 604.
        float x = cells[1] + static_cast<float>((n - 1) % columns) * (cells[3] + cells[5]);
        float y = cells[2] + static_cast<float>((n - 1) / columns) * (cells[4] + cells[5]);
        float w = cells[3], h = cells[4];
        Place(cell, x, y, w, h);
        auto* toggle = cell->AddComponent<BallToggle>();
        toggle->toggleNum = n;
        // Set whatever the device language is. The space is added here, so the config text does
        // not need to end in one.
        toggle->englishCaption = text.Fixed("ballToggleEng") + " ";
        toggle->ballSetting = refs.ballManager->ballSetting;
        toggle->dataManager = refs.data;
        // A cell shows its number on top, the in-use mark in the middle and the 5-week and
        // 10-week counts below; the legend above the grid names the counts, so the cell's
        // own titles and message are kept but not drawn.
        toggle->ToggleLabel = SceneKit::CaptionOf(cell);
        // The caption was made before the cell was moved, and child rectangles do not follow their
        // parent, so it has to be placed again. Coordinates are on the same scale as the cell's
        // own, which is why x and y are added in. For a cell at y = 500 and 100 high, the caption
        // covers 502 to 532, the mark 532 to 566 and the counts 568 to 598.
        Place(toggle->ToggleLabel, x, y + 2, w, h * 0.3f);
        // Replaces the size the kit gave the label, so one layout entry sets the caption size for
        // the whole grid.
        toggle->ToggleLabel->GetComponent<platform::Text>()->fontSize = labelFont;
        toggle->toggleUseText = kit.Label(name + "Mark", cell, "");
        Place(toggle->toggleUseText, x, y + h * 0.32f, w, h * 0.34f);
        toggle->recent5count = kit.Label(name + "Count5", cell, "");
        Place(toggle->recent5count, x, y + h * 0.68f, w * 0.5f, h * 0.3f);
        toggle->recent10count = kit.Label(name + "Count10", cell, "");
        Place(toggle->recent10count, x + w * 0.5f, y + h * 0.68f, w * 0.5f, h * 0.3f);
        toggle->recent5weeksTitleText = kit.Label(name + "Title5", cell, "");
        toggle->recent10weeksTitleText = kit.Label(name + "Title10", cell, "");
        toggle->toggleUsingMessageText = kit.Label(name + "Message", cell, "");
        for (platform::Object* hidden :
             {toggle->recent5weeksTitleText, toggle->recent10weeksTitleText,
              toggle->toggleUsingMessageText})
            hidden->SetActive(false);
        SceneKit::Wire(cell, toggle, "SetBall");
        // Appended in ascending number order; if the list starts empty, index n - 1 holds the
        // toggle for number n.
        refs.data->ballToggle.push_back(toggle);
    }
}

void BuildBallSettings(SceneKit& kit, MainSceneRefs& refs, const NumbersCaptions& text) {
    // Shown and hidden by the ball-settings button of the common bar.
    Object* panel = kit.Panel("BallSettingUI", refs.canvas, false);
    kit.Label("BallSettingTitle", panel, text("ballSettingTitle"));
    BuildBallList(kit, refs, panel, text);
    BuildBallGrid(kit, refs, panel, text);
    kit.Label("BallToggleLegend", panel, text("gridLegend"));
}

void BuildRecommendShop(SceneKit& kit, MainSceneRefs& refs, const platform::Config& values,
                        const NumbersCaptions& text) {
    RecommendNumbers* r = refs.recommend;
    r->minChoiceRate = values.Float("RecommendNumbers.minChoiceRate", 2.10f);
    r->min5weekCount = values.Int("RecommendNumbers.min5weekCount", 0);
    r->min10weekCount = values.Int("RecommendNumbers.min10weekCount", 1);
    r->upPoint = values.Float("RecommendNumbers.upPoint", 0.5f);
    // The component's own text is the default, so a missing entry leaves it unchanged.
    r->poolTooSmallKor = values.Text("RecommendNumbers.poolTooSmallKor", r->poolTooSmallKor);
    r->poolTooSmallEng = values.Text("RecommendNumbers.poolTooSmallEng", r->poolTooSmallEng);
    platform::InstanceSlot<RecommendNumbers> pool;
    pool.set(r);
    // The callback keeps a slot instead of the raw pointer and asks it at the time of the call. If
    // the slot gives null, the pool is not pulled.
    refs.data->onStatisticsLoaded = [pool] {
        if (auto* shop = pool.get()) shop->PullPool();
    };
    Object* recommendButton = &r->gameObject();
    // This button and the shop's buy button below run the same handler.
    SceneKit::Wire(recommendButton, r, "ChoiceRecommendNumbers");
    Object* pannel = refs.modeSelect->recommendPannel;
    SceneKit::Wire(
        kit.ButtonObject("RecommendShopOpenButton", pannel, text.Fixed("recommendShopOpen")), r,
        "RecommendShopOpen");

    Object* shop = r->RecommendShopUI = kit.Panel("RecommendShopUI", refs.canvas, false);
    kit.Label("RecommendShopTitle", shop, text("recommendShopTitle"));
    kit.Label("RecommendShopInfo", shop, text("recommendShopInfo"));
    SceneKit::Wire(kit.ButtonObject("RecommendShopBuy", shop, text("recommendShopBuy")), r,
                   "ChoiceRecommendNumbers");
    SceneKit::Wire(kit.ButtonObject("RecommendShopClose", shop, text("close")), r,
                   "RecommendShopClose");
}

void BuildRecommendReport(SceneKit& kit, MainSceneRefs& refs, const NumbersCaptions& text) {
    RecommendNumbers* r = refs.recommend;
    // Must be set on mode select before this runs; the labels and the close button below become
    // its children.
    Object* report = r->RecommendReportUI = refs.modeSelect->recommendReport;
    // Made with the main screens; its place, background and layer are laid out here.
    kit.Relayout(report);
    kit.Label("RecommendReportTitle", report, text("recommendReportTitle"));
    auto cells = RowCells(kit.layout(), "RecommendNumbersRow.cells", {85, 530, 80, 80, 10});
    for (int k = 1; k <= 6; ++k) {
        Object* label = kit.Label("RecommendNumber" + std::to_string(k), report, "0");
        // The default step is 80 + 10 = 90, so the six labels start at x = 85, 175 and so on up to
        // 535.
        Place(label, cells[0] + static_cast<float>(k - 1) * (cells[2] + cells[4]), cells[1],
              cells[2], cells[3]);
        r->recommendText.push_back(label);
    }
    kit.Label("RecommendRateTitle", report, text("recommendRateTitle"));
    r->recommendRateText = kit.Label("RecommendRate", report, text.Fixed("recommendRate"));
    SceneKit::Wire(kit.ButtonObject("RecommendReportClose", report, text("close")), r,
                   "CloseRecommendReportUI");
}

}  // namespace

// The screens of saved sets, records, past draws, statistics and recommendations.
void BuildNumbersScreens(platform::Engine& engine, MainSceneRefs& refs) {
    auto layout = platform::Config::Load("ui/layout-numbers.cfg");
    auto values = platform::Config::Load("scene/numbers.cfg");
    // The kit and the captions refer to these two local configs without owning them, so neither
    // may be kept by an object that outlives this function.
    SceneKit kit(engine, layout);
    NumbersCaptions text(values, engine.systemLanguage() == "Korean");
    BuildLatestDraw(kit, refs, values);
    BuildSavedSets(kit, refs, text);
    BuildRecordList(kit, refs, text);
    BuildBallSettings(kit, refs, text);
    BuildRecommendShop(kit, refs, values, text);
    BuildRecommendReport(kit, refs, text);
}

}  // namespace game
