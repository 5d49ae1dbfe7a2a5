/*
 * Builds the ad service with its views and runs it each frame. The networks and the ad screen hold
 * the real state; the views are only a copy, rewritten from it after every update and every tap on
 * the control. Events raised by the networks wait in the shared queue until Update dispatches
 * them.
 */
#include "platform/ads/AdNetworks.h"

#include "platform/core/Engine.h"
#include "platform/ui/AdView.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/Widgets.h"

namespace platform {

namespace {

// The view starts switched off; ShowIn turns it on once there is an ad to show.
AdView* MakeView(Engine& engine, Object* parent, const std::string& name, float x, float y, float w,
                 float h) {
    Object* o = engine.CreateObject(name, parent);
    auto* rect = o->AddComponent<UiRect>();
    rect->x = x;
    rect->y = y;
    rect->width = w;
    rect->height = h;
    rect->layer = static_cast<int>(UiLayer::Ad);  // above every screen of the game
    o->SetActive(false);
    return o->AddComponent<AdView>();
}

void PlaceLike(UiRect* rect, const UiRect& other) {
    rect->x = other.x;
    rect->y = other.y;
    rect->width = other.width;
    rect->height = other.height;
}

// An empty network name means no ad: the fields are overwritten and the object is hidden.
void ShowIn(AdView* view, const std::string& network, const std::string& kind,
            const std::string& unit) {
    if (!view) return;
    view->network = network;
    view->kind = kind;
    view->unit = unit;
    view->gameObject().SetActive(!network.empty());
}

}  // namespace

// An existing service is returned before anything is built, so repeated calls do not stack up
// views or replace the pause hook.
AdNetworks& AdNetworks::Of(Engine& engine) {
    for (auto* found : engine.FindComponents<AdNetworks>()) return *found;
    Object* root = engine.CreateObject("AdNetworks");
    engine.DontDestroyOnLoad(root);
    auto* service = root->AddComponent<AdNetworks>();
    // While a full-screen ad is up the game stands still, as behind a phone's ad screen.
    std::weak_ptr<void> alive = service->AliveToken();
    // The engine keeps this function and may call it after the service is gone, so the weak token
    // is tested before the raw pointer is used.
    engine.pauseGame = [service, alive] { return !alive.expired() && service->screen().busy(); };
    // Default places on the 720 x 1280 layout; a scene builder may move them.
    service->firstBannerView = MakeView(engine, root, "FirstAdBanner", 0, 0, 720, 112);
    service->secondBannerView = MakeView(engine, root, "SecondAdBanner", 0, 1168, 720, 112);
    service->fullScreenView = MakeView(engine, root, "AdScreen", 0, 0, 720, 1280);
    // The close / skip control: a drawn button with its caption, in the ad's top right
    // corner, where a finger finds it.
    Object* control =
        engine.CreateObject("AdScreenControl", &service->fullScreenView->gameObject());
    auto* rect = control->AddComponent<UiRect>();
    rect->anchor = UiAnchor::Top;  // clear of the notch, in the safe area's corner
    rect->x = 540;
    rect->y = 36;
    rect->width = 160;
    rect->height = 80;
    // The handler is wired by name, so this string must match the one registered in Reflect.
    control->AddComponent<Button>()->Wire(service, "OnClickAdControl");
    control->AddComponent<Image>()->color = {0.15f, 0.15f, 0.2f, 0.9f};
    Object* caption = engine.CreateObject("AdScreenControlLabel", control);
    PlaceLike(caption->AddComponent<UiRect>(), *rect);
    caption->AddComponent<Text>()->fontSize = 34;
    service->fullScreenView->control = control;
    return *service;
}

// The pointer leads into the network member itself, so changes through it take effect directly and
// it is valid only as long as the service.
AdSwitches* AdNetworks::Switches(const std::string& network) {
    if (network == "first") return &first_.switches;
    if (network == "second") return &second_.switches;
    return nullptr;
}

std::string AdNetworks::ShownText() const {
    const auto* shown = screen_.current();
    return shown ? shown->network + " " + AdKindName(shown->kind) : "none";
}

std::string AdNetworks::BannerText() const {
    std::string text;
    if (first_.BannerVisible()) text = "first";
    // The conditional is evaluated before the append, so the space is added only after "first".
    if (second_.BannerVisible()) text += text.empty() ? "second" : " second";
    return text.empty() ? "none" : text;
}

// The order matters: ticking comes first so that events it posts go out in this frame, and the
// views are refreshed last so that they show what the event handlers changed. Real and unscaled
// time keep an ad counting down while the game is paused.
void AdNetworks::Update() {
    double now = engine().time.realTime;
    first_.Tick(now);
    second_.Tick(now);
    screen_.Tick(engine().time.unscaledDeltaTime);
    events_.Dispatch();
    RefreshViews();
}

void AdNetworks::OnClickAdControl() {
    const auto* shown = screen_.current();
    if (!shown) return;
    // The time left decides the outcome: a 15 s ad left after 6 s still has 9 s to go and ends as
    // Skipped, while at 0 it ends as Finished.
    screen_.End(shown->left <= 0 ? AdOutcome::Finished : AdOutcome::Skipped);
    RefreshViews();
}

void AdNetworks::RefreshViews() {
    ShowIn(firstBannerView, first_.BannerVisible() ? "first" : "", "banner", "");
    ShowIn(secondBannerView, second_.BannerVisible() ? "second" : "", "banner", "");
    const auto* shown = screen_.current();
    if (!shown) return ShowIn(fullScreenView, "", "", "");
    ShowIn(fullScreenView, shown->network, AdKindName(shown->kind), shown->unit);
    if (!fullScreenView) return;
    fullScreenView->secondsLeft = static_cast<float>(shown->left);
    fullScreenView->controlCaption = shown->left > 0 ? "Skip" : "Close";
    Object* control = fullScreenView->control;
    if (!control) return;
    // The ad's rules: its control shows once the ad may be left, and says how.
    control->SetActive(ControlShown(*shown));
    // A hidden control keeps its old place and caption; both are set again in the frame it shows.
    if (!control->activeSelf()) return;
    // Worked out on each refresh, so the control follows the ad view if that is moved or resized.
    // The caption has its own rectangle and is placed after this, to copy the new x.
    control->GetComponent<UiRect>()->x = ControlX(*control);
    for (auto* child : control->children())
        if (auto* label = child->GetComponent<Text>()) {
            label->text = fullScreenView->controlCaption;
            if (auto* r = child->GetComponent<UiRect>())
                PlaceLike(r, *control->GetComponent<UiRect>());
        }
}

// A 5 s interstitial with a 3 s wait shows its control once 2 s or less are left. The first test
// covers a wait longer than the ad itself, which would otherwise never let the player out.
bool AdNetworks::ControlShown(const AdScreen::Shown& shown) const {
    double played = shown.seconds - shown.left;
    return shown.left <= 0 || played >= SkipAfter(shown.kind);
}

double AdNetworks::SkipAfter(AdKind kind) const {
    switch (kind) {
        case AdKind::Interstitial:
            return interstitialSkipAfter;
        case AdKind::Video:
            return videoSkipAfter;
        case AdKind::Rewarded:
            return rewardedSkipAfter;
        case AdKind::Still:
        case AdKind::Banner:
            break;
    }
    // Still ads and banners end up here: no wait, so the control shows at once.
    return 0;
}

// Keeps the control 20 units inside the ad's right edge: with the default sizes, 0 + 720 - 160 -
// 20 = 540. Without a full-screen rectangle to measure from, the control stays where it is.
float AdNetworks::ControlX(const Object& control) const {
    auto* rect = control.GetComponent<UiRect>();
    auto* screen = fullScreenView ? fullScreenView->gameObject().GetComponent<UiRect>() : nullptr;
    if (!rect || !screen) return rect ? rect->x : 0;
    return screen->x + screen->width - rect->width - 20;
}

void AdNetworks::Reflect(Reflector& r) {
    LOTTO_FIELD(r, firstBannerView);
    LOTTO_FIELD(r, secondBannerView);
    LOTTO_FIELD(r, fullScreenView);
    LOTTO_HANDLER(r, OnClickAdControl);
}

}  // namespace platform
