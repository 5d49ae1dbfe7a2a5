/*
 * Completes the main scene after its screens, machine and balls exist. It configures the ad
 * objects, gives the common bar its handlers, and adds the about, ball-settings and skin controls,
 * the camera-facing labels and the start-up logo. BuildNavigation runs the helpers in turn; they
 * reach earlier objects through MainSceneRefs or by name, and several leave out their part when
 * such an object is missing. Some clicks gain a second handler here and one has its handler
 * replaced, so this step has to follow the one that made those buttons. Values come from
 * navigation.cfg and skins.cfg, positions mainly from the navigation layout.
 */
#include "game/ads/AdmobManager.h"
#include "game/ads/AdsManager.h"
#include "game/ads/VideoAdsHelper.h"
#include "game/data/DataManager.h"
#include "game/draw/BallManager.h"
#include "game/draw/Spring.h"
#include "game/draw/StartButton.h"
#include "game/scene/MainScene.h"
#include "game/scene/SceneKit.h"
#include "game/ui/BallSkinLook.h"
#include "game/ui/BallSkinRefill.h"
#include "game/ui/Billboard.h"
#include "game/ui/BillboardBall.h"
#include "game/ui/BlinkTextEffect.h"
#include "game/ui/ButtonSceneOpen.h"
#include "game/ui/Button_About.h"
#include "game/ui/Button_BallSetting.h"
#include "game/ui/Button_BallSkin.h"
#include "game/ui/Button_BallSkinProduct.h"
#include "game/ui/Button_CheckMyNumber.h"
#include "game/ui/Button_FinalToHome.h"
#include "game/ui/Button_Quit.h"
#include "game/ui/ErrorSprite.h"
#include "game/ui/SortingLayerInMeshRenderer.h"
#include "game/ui/TurnUpright.h"
#include "game/ui/startUp.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/ui/AdView.h"
#include "platform/ui/UiTree.h"

namespace game {

using platform::Config;
using platform::Object;

namespace {

// The common bar's buttons, by their number on the bar.
Object* CommonButton(const MainSceneRefs& refs, int number) {
    // The cast lets one comparison guard both ends. Number 1 gives index 0; number 0 gives -1,
    // which turns into a huge unsigned value and fails the test just as 11 does on a bar of ten.
    size_t i = static_cast<size_t>(number - 1);
    return i < refs.commonButtons.size() ? refs.commonButtons[i] : nullptr;
}

// Replaces what a button does. Wire alone adds a handler beside those already there, so without
// the clear one click would run the old and the new one. The object must carry a platform::Button;
// a null object is ignored.
void Rewire(Object* button, platform::Component* target, const std::string& handler) {
    if (!button) return;
    button->GetComponent<platform::Button>()->onClick.clear();
    SceneKit::Wire(button, target, handler);
}

// Moves a view only if the layout gives exactly four numbers, in the order x, y, width, height. A
// missing view, a view without a UiRect or an incomplete entry leaves everything as it was.
void PlaceView(platform::AdView* view, const Config& layout, const std::string& name) {
    auto r = layout.Floats(name + ".rect");
    auto* rect = view ? view->gameObject().GetComponent<platform::UiRect>() : nullptr;
    if (!rect || r.size() != 4) return;
    rect->x = r[0];
    rect->y = r[1];
    rect->width = r[2];
    rect->height = r[3];
    platform::UiAnchor anchor;
    // The anchor is parsed into a local first, so a text that does not parse leaves the view's
    // present anchor in place while the new rectangle still applies.
    if (platform::ParseUiAnchor(layout.Text(name + ".anchor"), anchor)) rect->anchor = anchor;
}

void BuildAdNetworks(platform::Engine& engine, const Config& c, const Config& layout) {
    // Held by reference, because the settings must reach the engine's own ad networks and not a
    // copy.
    auto& ads = platform::AdNetworks::Of(engine);
    ads.first().switches.loadDelay = c.Float("AdNetworks.firstLoadDelay", 1.0f);
    ads.second().switches.loadDelay = c.Float("AdNetworks.secondLoadDelay", 1.0f);
    ads.first().interstitialSeconds = c.Float("AdNetworks.interstitialSeconds", 5);
    ads.first().rewardedSeconds = c.Float("AdNetworks.rewardedSeconds", 15);
    ads.second().videoSeconds = c.Float("AdNetworks.videoSeconds", 15);
    ads.first().rewardAmount = c.Int("AdNetworks.rewardAmount", 1);
    ads.first().rewardType = c.Text("AdNetworks.rewardType", "coins");
    PlaceView(ads.firstBannerView, layout, "FirstAdBanner");
    PlaceView(ads.secondBannerView, layout, "SecondAdBanner");
    PlaceView(ads.fullScreenView, layout, "AdScreen");
}

// Sets the ids of both ad adapters. The AdmobManager already exists from the main screens and is
// skipped if it is missing, while the VideoAdsHelper is created here.
void ReadAdapterValues(MainSceneRefs& refs, platform::Engine& engine, const Config& c) {
    if (AdmobManager* admob = refs.admob) {
        admob->appID = c.Text("AdmobManager.appID");
        admob->adID1 = c.Text("AdmobManager.adID1");
        admob->adID2 = c.Text("AdmobManager.adID2");
        admob->adID2_2 = c.Text("AdmobManager.adID2_2");
        admob->adID3 = c.Text("AdmobManager.adID3");
    }
    auto* video = engine.CreateObject("VideoAdsHelper")->AddComponent<VideoAdsHelper>();
    auto t = [&](const std::string& key, const std::string& fallback) {
        return c.Text("VideoAdsHelper." + key, fallback);
    };
    // Each call passes the field's current value as the fallback, so a key left out of the file
    // keeps the value the component was made with.
    video->android_game_id = t("android_game_id", video->android_game_id);
    video->ios_game_id = t("ios_game_id", video->ios_game_id);
    video->rewarded_video_id = t("rewarded_video_id", video->rewarded_video_id);
    video->Interstitial_video_id = t("Interstitial_video_id", video->Interstitial_video_id);
    video->bannerPlacement = t("bannerPlacement", video->bannerPlacement);
    video->Interstitial_still_id = t("Interstitial_still_id", video->Interstitial_still_id);
}

// The broker and its reward button: the "AD" button of the common bar.
void BuildBroker(SceneKit& kit, MainSceneRefs& refs, const Config& c) {
    auto* broker = kit.engine().CreateObject("AdsManager")->AddComponent<AdsManager>();
    broker->adsAPIname = c.List("AdsManager.adsAPIname");
    // An empty list would leave the broker no network to choose from, so it falls back to both
    // names.
    if (broker->adsAPIname.empty()) broker->adsAPIname = {"first", "second"};
    broker->rewardButtonCountMax = c.Int("AdsManager.rewardButtonCountMax", 300);
    broker->maxRolls = c.Int("AdsManager.maxRolls", 16);
    Object* button = CommonButton(refs, 1);
    // Without the bar's first button the broker still exists with its settings, but gets no reward
    // button, cool-down image or count.
    if (!button) return;
    // On a return home the broker kept from the first load serves the button: this
    // scene's copy removes itself as soon as it wakes.
    AdsManager* serving = AdsManager::instance ? AdsManager::instance.get() : broker;
    // On a first load the serving broker is the one just made, so the click and the references
    // below concern the same object.
    broker->rewardButton = SceneKit::Wire(button, serving, "AdsManagerShowRewardVideo");
    broker->rewardButtonCoolDownImg = kit.Panel("RewardButtonCoolDownImg", button, false);
    // The count is a child of the cool-down image, so it appears and disappears with it.
    broker->rewardButtonCountText =
        kit.Label("RewardButtonCountText", broker->rewardButtonCoolDownImg.get(), "");
    if (refs.startButton) refs.startButton->ADbutton = button;
}

// The component sits on the holder and the logo panel is a child of it. Hiding the panel therefore
// leaves the component's own object active.
void BuildStartUpLogo(SceneKit& kit, MainSceneRefs& refs, const Config& c) {
    Object* holder = kit.engine().CreateObject("StartUp", refs.canvas);
    auto* logo = holder->AddComponent<startUp>();
    logo->startUpUI = kit.Panel("StartUpUI", holder);
    kit.Label("StartUpLogo", logo->startUpUI, kit.Caption(c, "Captions.logo"));
}

// Adds the blinking prompt, the quit button and the ways into other scenes to the intro panel, and
// does nothing if there is no intro panel.
void BuildIntroControls(SceneKit& kit, MainSceneRefs& refs, const Config& c) {
    if (!refs.introUI) return;
    kit.Label("IntroPrompt", refs.introUI, "")->AddComponent<BlinkTextEffect>();
    Object* quit = kit.ButtonObject("QuitButton", refs.introUI, kit.Caption(c, "Captions.quit"));
    SceneKit::Wire(quit, quit->AddComponent<Button_Quit>(), "OnClickQuit");
    // The key selects both the scene and the caption, and the flag selects the button's name and
    // its miniGame setting. "miniGame" reads Scenes.miniGame and Captions.miniGame and makes
    // MiniGameButton; "other" makes LuckyWheelButton with miniGame false.
    const std::pair<const char*, bool> buttons[] = {{"miniGame", true}, {"other", false}};
    for (auto [key, mini] : buttons) {
        std::string scene = c.Text(std::string("Scenes.") + key);
        // An empty scene name leaves the button out, so a scene can be withdrawn through the
        // config alone.
        if (scene.empty()) continue;
        Object* b = kit.ButtonObject(mini ? "MiniGameButton" : "LuckyWheelButton", refs.introUI,
                                     kit.Caption(c, std::string("Captions.") + key));
        auto* opener = b->AddComponent<ButtonSceneOpen>();
        opener->miniGame = mini;
        SceneKit::Wire(b, opener, "SceneOpen", scene);
    }
}

// One Button_About on the bar's fourth button serves both opening and closing. It lives outside
// the panel it controls, so it stays reachable while the panel is hidden.
void BuildAbout(SceneKit& kit, MainSceneRefs& refs, const Config& c) {
    Object* open = CommonButton(refs, 4);
    if (!open) return;
    auto* about = open->AddComponent<Button_About>();
    about->AboutUI = kit.Panel("AboutUI", refs.canvas, false);
    kit.Label("AboutText", about->AboutUI, kit.Caption(c, "Captions.about"));
    SceneKit::Wire(open, about, "AboutTurnOn");
    Object* close =
        kit.ButtonObject("AboutCloseButton", about->AboutUI, kit.Caption(c, "Captions.aboutClose"));
    SceneKit::Wire(close, about, "AboutTurnOff");
    Object* quit =
        kit.ButtonObject("AboutQuitButton", about->AboutUI, kit.Caption(c, "Captions.quit"));
    SceneKit::Wire(quit, quit->AddComponent<Button_Quit>(), "OnClickQuit");
}

// Opens the ball settings from the bar's fifth button. The settings panel has no entry in
// MainSceneRefs, so it is found by its object name, and renaming it elsewhere breaks this link.
void BuildBallSettingButton(SceneKit& kit, MainSceneRefs& refs, const Config& c) {
    Object* open = CommonButton(refs, 5);
    if (!open) return;
    auto* settings = open->AddComponent<Button_BallSetting>();
    settings->MainUI = refs.mainPannel;
    settings->BallSettingUI = kit.engine().FindAny("BallSettingUI");
    // The opening click is wired before the panel is checked, so it exists either way. Without the
    // panel only the close button and its refill are left out, and the log says so.
    SceneKit::Wire(open, settings, "BallSettingTurnOn");
    if (!settings->BallSettingUI) {
        platform::Log::Warning(
            "the scene has no \"BallSettingUI\" panel; the ball-settings "
            "button shows nothing");
        return;
    }
    Object* close = kit.ButtonObject("BallSettingCloseButton", settings->BallSettingUI,
                                     kit.Caption(c, "Captions.ballSettingClose"));
    // Closing has two handlers: first the panel is turned off, then the drum is refilled below.
    SceneKit::Wire(close, settings, "BallSettingTurnOff");
    // Exclusions made while the drum is filled hold for the next draw.
    SceneKit::Wire(close, refs.ballManager, "RefillForExclusions");
}

// Leaving the main scene: the ticket check, home, the online ticket page and the result
// screen's home button.
void WireExits(MainSceneRefs& refs, const Config& c) {
    // Each block passes over a button the bar lacks and puts the handler's component on the button
    // itself.
    if (Object* check = CommonButton(refs, 8))
        SceneKit::Wire(check, check->AddComponent<Button_CheckMyNumber>(), "OnClickToCheckUI");
    if (Object* home = CommonButton(refs, 9))
        SceneKit::Wire(home, home->AddComponent<Button_FinalToHome>(), "OnClickToHome");
    if (Object* shop = CommonButton(refs, 10)) {
        // Button_Quit also opens the ticket page. Only this copy gets the address and the notices
        // for a page that did not open; the copies on the two quit buttons do not use this click
        // handler.
        auto* quit = shop->AddComponent<Button_Quit>();
        quit->onlineLottoShopUrl = c.Text("Button_Quit.onlineLottoShopUrl");
        quit->notOpenedKor = c.Text("Button_Quit.notOpenedKor");
        quit->notOpenedEng = c.Text("Button_Quit.notOpenedEng");
        SceneKit::Wire(shop, quit, "OnClickOpenOnlineLottoShop");
    }
    // The result screen already wired this button to OnClickToMain, so its handler is replaced,
    // not added to. Otherwise one click would go both ways.
    if (Object* home = refs.resultHomeButton)
        Rewire(home, home->AddComponent<Button_FinalToHome>(), "OnClickToHome");
}

// The stop shows the main screen while the drum still counts the draw's balls, so the
// screen's own refill finds nothing to do, and then the stop empties the drum: a refill
// after it keeps a draw possible from the screen it returns to.
void WireStopRefill(platform::Engine& engine, MainSceneRefs& refs) {
    // The stop button is not kept in MainSceneRefs, so it is found by name. BuildDrawPanels has
    // already wired OnClickStop to it, which puts this refill second.
    Object* stop = engine.FindAny("StopButton");
    if (stop && stop->GetComponent<platform::Button>() && refs.ballManager)
        SceneKit::Wire(stop, refs.ballManager, "BallMake");
}

// Makes one row of the skin panel. The row number sets the position and the object names, while
// name, price and skin number are looked up by section. Without a configured name the section's
// own name is shown.
Button_BallSkinProduct* BuildProduct(SceneKit& kit, Object* panel, const Config& skins,
                                     const std::string& section, int row) {
    std::string n = std::to_string(row);
    Object* b = kit.ButtonObject("BallSkinProduct" + n, panel, "");
    auto* rect = b->GetComponent<platform::UiRect>();
    float top = skins.Float("Layout.rowTop", 310), height = skins.Float("Layout.rowHeight", 120);
    rect->x = 80;
    // Rows are stacked at a fixed pitch, and the height set below is 20 less than the pitch to
    // leave a gap. With the defaults, row 0 starts at 310 and row 2 at 310 + 2 * 120 = 550, each
    // 100 high.
    rect->y = top + static_cast<float>(row) * height;
    rect->width = 560;
    rect->height = height - 20;
    auto* product = b->AddComponent<Button_BallSkinProduct>();
    product->skinName = skins.Text(section + ".name", section);
    product->skinPrice = skins.Int(section + ".price", 0);
    product->skinNum = SkinNumberOf(skins, section);
    product->skinNameText = kit.Label("BallSkinName" + n, b, product->skinName);
    product->skinPriceText = kit.Label("BallSkinPrice" + n, b, std::to_string(product->skinPrice));
    product->selectedCheck = kit.Label("BallSkinCheck" + n, b, "V");
    // Name, price and check mark side by side in the row, as the layout's row entry says.
    const std::pair<Object*, const char*> parts[] = {{product->skinNameText, "name"},
                                                     {product->skinPriceText, "price"},
                                                     {product->selectedCheck, "check"}};
    // The key builds the layout entries for each part: "price" reads BallSkinRow.price for the
    // place and BallSkinRow.priceFont for the size, with 32 as the fallback. The colour entry is
    // shared by the three labels, and each keeps its own colour if there is none.
    for (auto [label, key] : parts) {
        SceneKit::PlaceIn(label, b, kit.layout().Floats(std::string("BallSkinRow.") + key));
        auto* text = label->GetComponent<platform::Text>();
        text->fontSize = kit.layout().Float(std::string("BallSkinRow.") + key + "Font", 32);
        text->color = kit.layout().Colour("BallSkinRow.color", text->color);
        // The key is a plain character pointer; turning it into a string makes this compare the
        // text and not the address.
        if (std::string(key) == "name") text->align = platform::Text::Align::Left;
    }
    product->ballSkinUI = panel;
    SceneKit::Wire(b, product, "OnClickButtonSkin");
    return product;
}

// Loads the skins and builds the panel in which one is chosen. It has two early exits: no sixth
// bar button means no panel, and no skins means a panel with only its title.
void BuildSkinPanel(SceneKit& kit, MainSceneRefs& refs, const Config& c) {
    auto skins = Config::Load("scene/skins.cfg");
    Object* looks = kit.engine().CreateObject("BallSkins");
    // The looks are read before the button is checked, so they are available in the scene even if
    // the panel cannot be opened.
    looks->AddComponent<BallSkinLook>()->looks = ReadSkinLooks(skins);
    Object* open = CommonButton(refs, 6);
    if (!open) return;
    auto* opener = open->AddComponent<Button_BallSkin>();
    opener->ballSkinUI = kit.Panel("BallSkinUI", refs.canvas, false);
    SceneKit::Wire(open, opener, "OnClicButtonBallSkin");
    kit.Label("BallSkinTitle", opener->ballSkinUI, kit.Caption(c, "Captions.skinTitle"));
    std::vector<Button_BallSkinProduct*> products;
    for (const std::string& section : skins.Sections())
        if (IsSkinSection(section))
            products.push_back(BuildProduct(kit, opener->ballSkinUI, skins, section,
                                            static_cast<int>(products.size())));
    // The buttons below use products.front(), which needs at least one product.
    if (products.empty()) {
        platform::Log::Warning(
            "scene/skins.cfg lists no [Skin.N] section; the skin panel is empty");
        return;
    }
    // The confirmation uses only the selection held in DataManager: any product will do.
    Object* decide = kit.ButtonObject("BallSkinDecideButton", opener->ballSkinUI,
                                      kit.Caption(c, "Captions.skinDecide"));
    SceneKit::Wire(decide, products.front(), "OnClickDecideSkin");
    // The refill is wired after the decision, so that the drum is filled again with the skin
    // already settled.
    SceneKit::Wire(decide, decide->AddComponent<BallSkinRefill>(), "OnClickRefillDrum");
    Object* cancel = kit.ButtonObject("BallSkinCancelButton", opener->ballSkinUI,
                                      kit.Caption(c, "Captions.skinCancel"));
    SceneKit::Wire(cancel, products.front(), "OnCancelSkin");
}

// Labels that face the camera, the play viewpoint the ball numbers face, the error marker.
void BuildVisualBehaviours(platform::Engine& engine, MainSceneRefs& refs, const Config& c) {
    // The viewpoint is made even without a play camera; it then keeps its initial position and
    // rotation.
    Object* view = engine.CreateObject("ViewPointPlay", refs.world);
    if (refs.cameraPlay) {
        view->SetPosition(refs.cameraPlay->position());
        auto* camera = refs.cameraPlay->GetComponent<platform::Camera>();
        platform::Vec3 lookAt = camera ? camera->lookAt : platform::Vec3{};
        // The direction is the target minus the position. A camera at (0, 5, 10) looking at (0, 5,
        // 0) gives (0, 0, -10). Without a Camera component the default Vec3 stands in as the
        // target.
        view->SetRotation(LookRotation(lookAt - refs.cameraPlay->position(), {0, 1, 0}));
    }
    // Needs BuildBalls to have filled refs.balls. Balls without a number text are passed over.
    for (game::Spring* ball : refs.balls)
        if (ball->numberTextTmp) ball->numberTextTmp->AddComponent<BillboardBall>();

    // The sign hangs under the machine if there is one, otherwise directly under the world.
    Object* sign = engine.CreateObject("MachineSign", refs.machine ? refs.machine : refs.world);
    sign->SetPosition(c.Vector("MachineSign.position", {0, 10.8f, 0}));
    sign->AddComponent<platform::TextMesh3D>()->text = c.Text("MachineSign.text", "LUCKY BALL");
    auto* plate = sign->AddComponent<platform::MeshRenderer>();
    plate->shape = platform::MeshShape::Quad;
    plate->size = {3, 0.8f, 0.01f};
    auto* billboard = sign->AddComponent<Billboard>();
    // Both cameras are handed over because the scene has a main view and a play view, and the sign
    // has to face the one in use.
    billboard->cam1st = refs.cameraMain;
    billboard->cam2nd = refs.cameraPlay;
    auto* order = sign->AddComponent<SortingLayerInMeshRenderer>();
    order->sortingLayerName = c.Text("MachineSign.sortingLayerName", "Default");
    order->sortingOrder = c.Int("MachineSign.sortingOrder", 0);

    // The marker is reached through the StartButton component, where BuildNotices stored it. If
    // either is missing, no behaviour is added.
    Object* error = refs.startButton ? refs.startButton->errorSprite : nullptr;
    if (error) error->AddComponent<ErrorSprite>()->startLife = c.Float("ErrorSprite.startLife", 1);
}

}  // namespace

// The "turn your phone" screen, made once and kept across scene loads.
void BuildTurnUpright(SceneKit& kit) {
    // The holder outlives scene loads while this builder runs on each one, so the name lookup
    // keeps a return to the main scene from making a second copy. The name must stay the same here
    // and in CreateObject below.
    if (kit.engine().FindAny("TurnUpright")) return;
    auto captions = Config::Load("scene/captions.cfg");
    Object* holder = kit.engine().CreateObject("TurnUpright");
    // Keeping the holder is enough: the component is on it and the panel and its text are below
    // it.
    kit.engine().DontDestroyOnLoad(holder);
    auto* turn = holder->AddComponent<TurnUpright>();
    turn->turnUprightUI = kit.Panel("TurnUprightUI", holder, false);
    kit.Label("TurnUprightText", turn->turnUprightUI.get(),
              kit.Caption(captions, "Captions.turnUpright"));
}

// Start-up logo, navigation buttons, skins, visual behaviours and the ad objects.
void BuildNavigation(platform::Engine& engine, MainSceneRefs& refs) {
    auto c = Config::Load("scene/navigation.cfg");
    // This step has its own layout file, so an entry added to ui/layout.cfg has no effect on the
    // elements made here.
    auto layout = Config::Load("ui/layout-navigation.cfg");
    SceneKit kit(engine, layout);
    BuildAdNetworks(engine, c, layout);
    ReadAdapterValues(refs, engine, c);
    BuildBroker(kit, refs, c);
    BuildIntroControls(kit, refs, c);
    BuildAbout(kit, refs, c);
    BuildBallSettingButton(kit, refs, c);
    WireExits(refs, c);
    // Depends on the stop button's first handler, so it must stay behind the main screens.
    WireStopRefill(engine, refs);
    BuildSkinPanel(kit, refs, c);
    BuildVisualBehaviours(engine, refs, c);
    BuildStartUpLogo(kit, refs, c);
    BuildTurnUpright(kit);
}

}  // namespace game
