/*
 * Simulates an ad network whose ads load after a delay and play on the shared AdScreen. LoadAd
 * queues a request, Tick hands over the result when it is due, and a successful Show uses the load
 * up. Callbacks of the game go through PostFor into the event queue and run at a later Dispatch.
 * The network refers to its ads weakly, so an ad lives only as long as someone else holds it, and
 * each later step has to lock the reference again.
 */
#include "platform/ads/FirstAdNetwork.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

namespace {
constexpr const char* kName = "first";

// Calls a copy of the callback: the handler may replace the ad that carries it.
template <class F, class... Args>
void Call(const F& callback, Args&&... args) {
    // An unset callback is skipped, so the game sets only those it wants.
    if (auto copy = callback) copy(std::forward<Args>(args)...);
}
}  // namespace

// Queues an event with a weak reference to its ad; if the ad is gone by the time of delivery, the
// event does nothing. A null ad posts nothing, so callers can pass the result of Find or lock
// unchecked.
template <class A, class F>
void FirstAdNetwork::PostFor(const std::shared_ptr<A>& ad, F event) {
    if (!ad) return;
    std::weak_ptr<A> weak = ad;
    events_.Post([weak, event]() {
        // Held for the call: the handler may drop the last other reference.
        if (auto live = weak.lock()) event(*live);
    });
}

void FirstAdNetwork::Ad::LoadAd() {
    if (!destroyed_) network_.RequestLoad(*this);
}

// Clearing loaded_ makes a later Show refuse; a load still pending is dropped in Tick by its test
// of destroyed_.
void FirstAdNetwork::Ad::Destroy() {
    destroyed_ = true;
    loaded_ = false;
}

// Failures here are only logged, whereas RewardedAd::Show reports a failed showing through
// OnAdFailedToShow.
void FirstAdNetwork::InterstitialAd::Show() {
    if (destroyed_ || !loaded_) {
        Log::Warning(std::string("first network: the ") + AdKindName(kind_) + " ad " + unit_ +
                     " is not loaded; nothing is shown");
        return;
    }
    // The end handler needs a weak reference, and Find supplies the shared owner to make it from.
    auto self = std::static_pointer_cast<InterstitialAd>(network_.Find(*this));
    if (network_.switches.failShow || !self) {
        Log::Warning(std::string("first network: the ") + AdKindName(kind_) + " ad " + unit_ +
                     " failed to show");
        return;
    }
    std::weak_ptr<InterstitialAd> weak = self;
    FirstAdNetwork& net = network_;
    bool opened =
        net.screen_.Open(kName, kind_, unit_, net.interstitialSeconds, [&net, weak](AdOutcome) {
            net.PostFor(weak.lock(), [](InterstitialAd& ad) { Call(ad.OnAdClosed); });
        });
    // If another ad is up, Open refuses and this one stays loaded for a later try.
    if (opened) loaded_ = false;
}

void FirstAdNetwork::RewardedAd::Show() {
    auto self = std::static_pointer_cast<RewardedAd>(network_.Find(*this));
    if (!self || destroyed_ || !loaded_) return;
    FirstAdNetwork& net = network_;
    // Captures self by reference, so it may be called only within this method and must not be
    // stored.
    auto fail = [&net, &self](std::string message) {
        net.PostFor(self, [message](RewardedAd& ad) { Call(ad.OnAdFailedToShow, message); });
    };
    if (net.switches.failShow) return fail("The ad failed to show (simulated).");
    std::weak_ptr<RewardedAd> weak = self;
    auto onEnd = [&net, weak](AdOutcome outcome) {
        auto ad = weak.lock();
        // Posted ahead of the close event, and the queue keeps its order, so the reward arrives
        // before OnAdClosed. A skipped ad posts the close alone. Amount and type are read when the
        // ad ends, not when it opens.
        if (outcome == AdOutcome::Finished)
            net.PostFor(ad, [amount = net.rewardAmount, type = net.rewardType](RewardedAd& a) {
                Call(a.OnUserEarnedReward, amount, type);
            });
        net.PostFor(ad, [](RewardedAd& a) { Call(a.OnAdClosed); });
    };
    if (!net.screen_.Open(kName, AdKind::Rewarded, unit_, net.rewardedSeconds, onEnd))
        return fail("Another ad is already on screen.");
    // One load gives one showing; the next Show needs a new LoadAd.
    loaded_ = false;
    net.PostFor(self, [](RewardedAd& ad) { Call(ad.OnAdOpening); });
}

void FirstAdNetwork::RewardedAd::OnLoadResult(bool filled) {
    Ad::OnLoadResult(filled);
    auto self = std::static_pointer_cast<RewardedAd>(network_.Find(*this));
    if (filled)
        network_.PostFor(self, [](RewardedAd& ad) { Call(ad.OnAdLoaded); });
    else
        network_.PostFor(self, [](RewardedAd& ad) { Call(ad.OnAdFailedToLoad, "No fill."); });
}

void FirstAdNetwork::Initialize(const std::string& appId) {
    if (appId.empty())
        Log::Warning("first network: initialised without an application id; set appID");
    // Set even when the id is empty, which only brings a warning.
    initialized_ = true;
}

std::shared_ptr<FirstAdNetwork::BannerView> FirstAdNetwork::CreateBanner(const std::string& unit) {
    auto ad = std::make_shared<BannerView>(*this, unit);
    // ads_ gets a weak reference, so the returned pointer is what keeps the banner alive; the
    // other Create methods do the same.
    ads_.push_back(ad);
    return ad;
}

std::shared_ptr<FirstAdNetwork::InterstitialAd> FirstAdNetwork::CreateInterstitial(
    const std::string& unit, AdKind kind) {
    auto ad = std::make_shared<InterstitialAd>(*this, unit, kind);
    ads_.push_back(ad);
    return ad;
}

std::shared_ptr<FirstAdNetwork::RewardedAd> FirstAdNetwork::CreateRewardedAd(
    const std::string& unit) {
    auto ad = std::make_shared<RewardedAd>(*this, unit);
    ads_.push_back(ad);
    return ad;
}

void FirstAdNetwork::RequestLoad(Ad& ad) {
    auto self = Find(ad);
    if (!self) return;
    // The delay is fixed now and counted from the last Tick: with now_ at 10 and a loadDelay of 1,
    // the result is due at 11. Whether it fills is decided only then.
    loads_.push_back({self, now_ + switches.loadDelay});
    auto it = std::find_if(loadCounts_.begin(), loadCounts_.end(),
                           [&](const auto& e) { return e.first == ad.kind_; });
    if (it == loadCounts_.end())
        loadCounts_.push_back({ad.kind_, 1});
    else
        ++it->second;
}

void FirstAdNetwork::Tick(double now) {
    now_ = now;
    std::erase_if(ads_, [](const std::weak_ptr<Ad>& a) { return a.expired(); });
    // Moves the loads not yet due to the front and keeps the request order in both groups. With
    // now_ at 11, loads due at 10.5, 12 and 11 become 12, 10.5, 11, and the last two are finished.
    auto due = std::stable_partition(loads_.begin(), loads_.end(),
                                     [&](const Pending& p) { return p.at > now_; });
    std::vector<Pending> finished(due, loads_.end());
    // Removed before the results are handed out, so a load requested while one is handled cannot
    // disturb the loop.
    loads_.erase(due, loads_.end());
    for (auto& p : finished)
        if (auto ad = p.ad.lock(); ad && !ad->destroyed_) ad->OnLoadResult(switches.fill);
}

bool FirstAdNetwork::BannerVisible() const {
    return std::any_of(ads_.begin(), ads_.end(), [](const std::weak_ptr<Ad>& weak) {
        auto ad = weak.lock();
        // Gives null for an expired ad as well as for one that is not a banner.
        auto* banner = dynamic_cast<BannerView*>(ad.get());
        return banner && banner->visible();
    });
}

bool FirstAdNetwork::Ready(AdKind kind) const {
    return std::any_of(ads_.begin(), ads_.end(), [kind](const std::weak_ptr<Ad>& weak) {
        auto ad = weak.lock();
        return ad && ad->kind_ == kind && ad->loaded_ && !ad->destroyed_;
    });
}

// Counts requests and not results, so loads that found no fill or whose ad was dropped are
// included.
int FirstAdNetwork::LoadsRequested(AdKind kind) const {
    for (auto& [k, n] : loadCounts_)
        if (k == kind) return n;
    return 0;
}

// Finds the shared owner of an ad by its address; null means that the ad is not in ads_.
std::shared_ptr<FirstAdNetwork::Ad> FirstAdNetwork::Find(const Ad& ad) const {
    for (auto& weak : ads_)
        if (auto p = weak.lock(); p.get() == &ad) return p;
    return nullptr;
}

}  // namespace platform
