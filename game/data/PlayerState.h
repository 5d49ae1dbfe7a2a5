// The player's saved state, kept by the engine across scene loads: the balance of points, the
// ball skin, the mini-game allowance, the play clock and the daily reward's claim; and the
// reader of the shipped per-number statistics. It alone knows the store's keys. The main scene's
// DataManager shows this state and forwards to it; what outlives the scene (the reward of an
// ad that ends after the player left) comes here too, so no change is made by hand elsewhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
class SettingsStore;
}  // namespace platform

namespace game {

class PlayerState {
  public:
    // The engine's one, made when first asked for.
    static PlayerState& Of(platform::Engine& engine);
    explicit PlayerState(platform::Engine& engine) : engine_(engine) {}
    PlayerState(const PlayerState&) = delete;
    PlayerState& operator=(const PlayerState&) = delete;

    // ---- balance and skin ----

    struct Saved {
        int point = 0;       // the balance, never below 0
        int skin = 0;        // the ball skin's number
        int miniGameHP = 0;  // the mini-game's allowance for the day
    };
    // Reads the balance, skin and allowance. A balance at or below 0 reads as 0 and is written
    // as 0, with the skin read (0) when none is stored yet.
    Saved Load();
    // Adds `num` to the stored balance, saturating at the largest int, or takes it, stopping
    // at 0: read and written in one transaction, so another copy of the game on the same store
    // cannot slip its change in between. A change the store refuses while another program
    // holds it is made again once it frees. `skinShown` is the skin a scene shows, written
    // when none is stored yet; outside the scene there is none. Whether the change went
    // through at once.
    bool PlusPoint(int num, std::optional<int> skinShown = std::nullopt);
    bool MinusPoint(int num, std::optional<int> skinShown = std::nullopt);
    // Only the skin: the balance a scene holds may be older than the stored one.
    void ChangeBallSkin(int skin);
    // Whether the mini-game may be entered: the daily reward refills it, entering spends
    // none of it.
    bool MiniGameAllowed();

    // ---- play clock (local ticks of 100 ns since 0001-01-01) ----

    int64_t NowLocalTicks();
    // The last play, now when none is stored (or it cannot be read).
    int64_t GetLastPlayDate();
    void UpdateLastPlayDate();
    int timeAfterLastPlay();
    // The last claim of the daily reward button; when none is stored, now, written.
    int64_t GetLastCheckDate();
    void UpdateLastCheckDate();

    // ---- daily reward ----

    static int DailyRewardAmount(int rewardPrice) { return rewardPrice + 50; }
    // At the scene's start: whether more than a day passed since the last play (logged).
    bool StartUpRewardDue();
    // Pays the start-up reward: the points, a full mini-game allowance, the play date now.
    void PayStartUpReward(int amount, std::optional<int> skinShown);
    // The moment after which the button pays again: a day after its last claim, or at once
    // when no claim is stored or it cannot be read (only a claim writes it).
    int64_t DailyRewardDueAfter();
    // Pays the button's reward and writes the claim's date.
    void ClaimDailyReward(int amount, std::optional<int> skinShown);

    // ---- statistics ----

    // The table "Lotto_excel", entry i for ball number i + 1, as many entries as the
    // statistics mode has balls.
    struct Statistics {
        Statistics();
        std::vector<int> ballNum;
        std::vector<int> ball_choiceCount;
        std::vector<float> ball_choiceRate;
        std::vector<int> ball_choiceCount_5weeks;
        std::vector<float> ball_choiceRate_5weeks;
        std::vector<int> ball_choiceCount_10weeks;
        std::vector<float> ball_choiceRate_10weeks;
    };
    // Reads the table (a row that breaks its contract stops the game with
    // TableContractError). Shipped data, not the player's: nothing of it is kept here.
    static Statistics LoadStatistics();

  private:
    static void KeepBallSkin(platform::SettingsStore& store, std::optional<int> skin);
    std::optional<int64_t> ReadStoredDate(const std::string& key);
    void StoreNow(const std::string& key);

    platform::Engine& engine_;
};

}  // namespace game
