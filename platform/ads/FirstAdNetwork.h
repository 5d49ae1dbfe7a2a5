// The first simulated ad network, shaped like a mobile SDK of ad units: a banner view,
// interstitials and a rewarded ad, each created for an ad unit id, loaded ahead of time
// and shown later. Loads finish `switches.loadDelay` seconds after the request; their
// results and every other event reach the game through the event queue.
// NOTE: handles are owned by the caller; an event whose handle is gone is dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdScreen.h"

namespace platform {

class FirstAdNetwork {
  public:
    // What every ad unit of this network has: its id and its load state.
    class Ad {
      public:
        virtual ~Ad() = default;
        const std::string& adUnitId() const { return unit_; }
        bool IsLoaded() const { return loaded_; }
        void LoadAd();   // the result arrives after the network's load delay
        void Destroy();  // a destroyed ad neither loads nor shows

      protected:
        friend class FirstAdNetwork;
        Ad(FirstAdNetwork& network, std::string unit, AdKind kind)
            : network_(network), unit_(std::move(unit)), kind_(kind) {}
        virtual void OnLoadResult(bool filled) { loaded_ = filled; }
        FirstAdNetwork& network_;
        std::string unit_;
        AdKind kind_;
        bool loaded_ = false;
        bool destroyed_ = false;
    };

    class BannerView : public Ad {
      public:
        BannerView(FirstAdNetwork& n, std::string unit) : Ad(n, std::move(unit), AdKind::Banner) {}
        void Show() { shown_ = true; }
        void Hide() { shown_ = false; }
        bool visible() const { return shown_ && loaded_ && !destroyed_; }

      private:
        bool shown_ = true;  // a banner view shows once loaded unless hidden
    };

    class InterstitialAd : public Ad {
      public:
        InterstitialAd(FirstAdNetwork& n, std::string unit, AdKind kind)
            : Ad(n, std::move(unit), kind) {}
        std::function<void()> OnAdClosed;
        void Show();
    };

    class RewardedAd : public Ad {
      public:
        RewardedAd(FirstAdNetwork& n, std::string unit)
            : Ad(n, std::move(unit), AdKind::Rewarded) {}
        std::function<void()> OnAdLoaded, OnAdOpening, OnAdClosed;
        std::function<void(const std::string&message)> OnAdFailedToLoad, OnAdFailedToShow;
        std::function<void(int amount, const std::string& type)> OnUserEarnedReward;
        void Show();

      private:
        void OnLoadResult(bool filled) override;
    };

    FirstAdNetwork(AdEventQueue& events, AdScreen& screen) : events_(events), screen_(screen) {}

    AdSwitches switches;
    int rewardAmount = 1;  // what the network reports with an earned reward
    std::string rewardType = "coins";
    double interstitialSeconds = 5;  // length of a full-screen ad
    double rewardedSeconds = 15;

    void Initialize(const std::string& appId);
    bool initialized() const { return initialized_; }

    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId);
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId, AdKind kind);
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId);

    void Tick(double now);  // finishes the loads that are due
    bool BannerVisible() const;
    bool Ready(AdKind kind) const;  // some live ad of that kind is loaded
    int LoadsRequested(AdKind kind) const;

  private:
    friend class Ad;
    void RequestLoad(Ad& ad);
    template <class A, class F>
    void PostFor(const std::shared_ptr<A>& ad, F event);
    std::shared_ptr<Ad> Find(const Ad& ad) const;

    struct Pending {
        std::weak_ptr<Ad> ad;
        double at;
    };
    AdEventQueue& events_;
    AdScreen& screen_;
    bool initialized_ = false;
    double now_ = 0;
    std::vector<std::weak_ptr<Ad>> ads_;
    std::vector<Pending> loads_;
    std::vector<std::pair<AdKind, int>> loadCounts_;
};

}  // namespace platform
