/*
 * Reads and writes the player's progress through the engine's settings store on each call, holding
 * nothing itself but the engine reference. A balance change runs as one read-modify-write in a
 * transaction and carries the shown skin along. Dates are written through StoreNow and come back
 * through ReadStoredDate, which turns a missing or undecodable value into nullopt, and each caller
 * picks its own fallback. The start-up reward is timed by the last play date, the button's reward
 * by the last claim.
 */
#include "game/data/PlayerState.h"

#include <algorithm>
#include <climits>

#include "game/data/CSVReader.h"
#include "game/data/GameModes.h"
#include "game/data/StoredDateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceClock.h"
#include "platform/store/SettingsStore.h"

namespace game {

using platform::Log;

namespace {

// The store's keys.
const char* const kPoint = "Point";
const char* const kBallSkin = "BallSkin";
const char* const kMiniGameHP = "dailyMiniGameHP";
const char* const kLastPlay = "Time";
const char* const kLastClaim = "DailyCheckTime";

constexpr int kMiniGameAllowance = 5;
// 86400 seconds of 10,000,000 ticks make 864,000,000,000, beyond a 32-bit int, hence the int64_t
// factor.
constexpr int64_t kDayTicks = int64_t{86400} * platform::kTicksPerSecond;

}  // namespace

PlayerState& PlayerState::Of(platform::Engine& engine) {
    return engine.Kept<PlayerState>();
}

// ---- balance and skin ----

PlayerState::Saved PlayerState::Load() {
    auto& store = engine_.store();
    Saved saved{store.GetInt(kPoint, 0), store.GetInt(kBallSkin, 0), store.GetInt(kMiniGameHP, 0)};
    if (saved.point <= 0) {
        saved.point = 0;
        // Checked again inside the write, against a change made meanwhile by another copy.
        store.Transaction([&] {
            if (store.GetInt(kPoint, 0) <= 0) store.SetInt(kPoint, 0);
            KeepBallSkin(store, saved.skin);
        });
    }
    return saved;
}

// The change holds its amount and skin by value: a change the store refused while busy is
// made again later, when this call has long returned.
bool PlayerState::PlusPoint(int num, std::optional<int> skinShown) {
    return engine_.store().TransactionRetried([num, skinShown](platform::SettingsStore& store) {
        // Widened before adding, so the sum itself cannot overflow: 2147483600 + 100 gives
        // 2147483700, which is stored as 2147483647.
        long long sum = static_cast<long long>(store.GetInt(kPoint, 0)) + num;
        // Saturates rather than wrapping into a negative balance.
        store.SetInt(kPoint, sum > INT_MAX ? INT_MAX : static_cast<int>(sum));
        KeepBallSkin(store, skinShown);
    });
}

bool PlayerState::MinusPoint(int num, std::optional<int> skinShown) {
    return engine_.store().TransactionRetried([num, skinShown](platform::SettingsStore& store) {
        long long v = static_cast<long long>(store.GetInt(kPoint, 0)) - num;
        // Taking 80 from 50 gives -30, stored as 0. The upper clamp matters only for a negative
        // num, which raises the balance.
        store.SetInt(kPoint, v > 0 ? static_cast<int>(std::min<long long>(v, INT_MAX)) : 0);
        KeepBallSkin(store, skinShown);
    });
}

void PlayerState::ChangeBallSkin(int skin) {
    engine_.store().SetInt(kBallSkin, skin);
}

// A balance write also writes the skin when none is stored yet, as the game always has; a
// stored one stays, as another copy of the game may have chosen it.
void PlayerState::KeepBallSkin(platform::SettingsStore& store, std::optional<int> skin) {
    if (skin && !store.HasKey(kBallSkin)) store.SetInt(kBallSkin, *skin);
}

bool PlayerState::MiniGameAllowed() {
    // A missing key reads as 0, so this answers false until PayStartUpReward has stored the
    // allowance of 5.
    return engine_.store().GetInt(kMiniGameHP, 0) >= 1;
}

// ---- play clock ----

int64_t PlayerState::NowLocalTicks() {
    return engine_.clock().Now().localTicks();
}

std::optional<int64_t> PlayerState::ReadStoredDate(const std::string& key) {
    auto& store = engine_.store();
    // An absent key returns before decoding, so a first launch logs no warning; only text that is
    // present but undecodable does.
    if (!store.HasKey(key)) return std::nullopt;
    std::string text = store.GetString(key, "");
    auto local = StoredDateTime::DecodeToLocalTicks(text, engine_.clock());
    if (!local)
        Log::Warning("stored date " + key + " = \"" + text +
                     "\" is not decimal integer text; it is read as absent");
    return local;
}

void PlayerState::StoreNow(const std::string& key) {
    // One clock reading supplies both the ticks and the offset, so the two belong to the same
    // moment.
    auto now = engine_.clock().Now();
    engine_.store().SetString(key, StoredDateTime::Encode(now.localTicks(), now.offsetSeconds));
}

int64_t PlayerState::GetLastPlayDate() {
    // The fallback is not written back. With no stored date StartUpRewardDue therefore sees
    // practically no time elapsed and answers false.
    return ReadStoredDate(kLastPlay).value_or(NowLocalTicks());
}

void PlayerState::UpdateLastPlayDate() {
    StoreNow(kLastPlay);
}

int PlayerState::timeAfterLastPlay() {
    // Integer division drops the fraction: 15,000,000 ticks count as 1 second.
    return static_cast<int>((NowLocalTicks() - GetLastPlayDate()) / platform::kTicksPerSecond);
}

int64_t PlayerState::GetLastCheckDate() {
    if (auto stored = ReadStoredDate(kLastClaim)) return *stored;
    // This getter can write: with no usable claim stored, now becomes the claim, and
    // DailyRewardDueAfter then counts its day from it.
    UpdateLastCheckDate();
    return NowLocalTicks();
}

void PlayerState::UpdateLastCheckDate() {
    StoreNow(kLastClaim);
}

// ---- daily reward ----

bool PlayerState::StartUpRewardDue() {
    int64_t now = NowLocalTicks();
    int64_t last = GetLastPlayDate();
    Log::Info("지난 출석 보상은 " + platform::FormatLocalTicks(last));
    Log::Info("현재 시간은 " + platform::FormatLocalTicks(now));
    double elapsed = static_cast<double>(now - last) / platform::kTicksPerSecond;
    // Strictly more than a day: exactly 86400.0 seconds is not due, 86400.5 is. A clock set back
    // makes the value negative, so nothing is due.
    return elapsed > 86400.0;
}

void PlayerState::PayStartUpReward(int amount, std::optional<int> skinShown) {
    PlusPoint(amount, skinShown);
    engine_.store().SetInt(kMiniGameHP, kMiniGameAllowance);
    // Restarts the day that StartUpRewardDue measures, so the reward is not due again at the next
    // start.
    UpdateLastPlayDate();
}

int64_t PlayerState::DailyRewardDueAfter() {
    auto last = ReadStoredDate(kLastClaim);
    // INT64_MIN lies below any real clock reading, so a comparison with now finds the reward due
    // at once.
    return last ? *last + kDayTicks : INT64_MIN;
}

void PlayerState::ClaimDailyReward(int amount, std::optional<int> skinShown) {
    PlusPoint(amount, skinShown);
    UpdateLastCheckDate();
}

// ---- statistics ----

PlayerState::Statistics::Statistics() {
    const auto n = static_cast<size_t>(GameModes::Shipped().StatisticsNumbers());
    ballNum.resize(n);
    ball_choiceCount.resize(n);
    ball_choiceRate.resize(n);
    ball_choiceCount_5weeks.resize(n);
    ball_choiceRate_5weeks.resize(n);
    ball_choiceCount_10weeks.resize(n);
    ball_choiceRate_10weeks.resize(n);
}

PlayerState::Statistics PlayerState::LoadStatistics() {
    const std::string table = "Lotto_excel";
    auto rows = CSVReader::Read(table);
    Statistics s;
    // Must precede the loop, which indexes the vectors by row without a bounds check. A shorter
    // table passes and leaves the remaining entries at 0.
    CSVReader::RequireAtMostRows(rows, table, s.ballNum.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        s.ballNum[i] = CSVReader::RequireInt(row, table, i, "num");
        s.ball_choiceCount[i] = CSVReader::RequireInt(row, table, i, "choiceCount");
        s.ball_choiceRate[i] = CSVReader::RequireFloat(row, table, i, "choiceRate");
        s.ball_choiceCount_5weeks[i] = CSVReader::RequireInt(row, table, i, "choiceCount_5weeks");
        s.ball_choiceRate_5weeks[i] = CSVReader::RequireFloat(row, table, i, "choiceRate_5weeks");
        s.ball_choiceCount_10weeks[i] = CSVReader::RequireInt(row, table, i, "choiceCount_10weeks");
        s.ball_choiceRate_10weeks[i] = CSVReader::RequireFloat(row, table, i, "choiceRate_10weeks");
        // The position stands for the ball, so data row 4 must hold number 5; a gap or swapped
        // rows throw instead of giving a ball another's figures.
        if (s.ballNum[i] != static_cast<int>(i) + 1)
            throw TableContractError("table " + table + ", data row " + std::to_string(i) +
                                     ": column num holds " + std::to_string(s.ballNum[i]) +
                                     " but must be " + std::to_string(i + 1) +
                                     " (one row per number, in order)");
    }
    return s;
}

}  // namespace game
