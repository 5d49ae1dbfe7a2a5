/*
 * Plays the game with random taps and ad outcomes and watches for broken rules. RunMonkeyCommand
 * makes a fresh Monkey for each seed; its Run loop picks an action, checks, then advances a random
 * number of frames and checks after each one. Actions go through the script driver as text lines,
 * so the report can list them in script form. The checks compare the game's live objects with what
 * the previous check remembered, and taps leave short-lived credits that explain a later change of
 * points. The first breach ends that run.
 */
#include "app/Monkey.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "app/GameHost.h"
#include "app/driver/GameDriver.h"
#include "game/ads/AdmobManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameModes.h"
#include "game/draw/BallManager.h"
#include "game/draw/BallSetting.h"
#include "game/draw/FinalCheck.h"
#include "game/draw/ModeSelect.h"
#include "game/draw/Spring.h"
#include "game/draw/StartButton.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/driver/ScriptDriver.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/Widgets.h"

namespace app {

namespace {

// A draw that has started registers a ball, or restarts, within this much game time.
constexpr double kJamSeconds = 120;
// How many actions a breach report can show; older ones are dropped.
constexpr size_t kActionsKept = 20;

struct MonkeyOptions {
    uint32_t seed = 1;
    double gameSeconds = 180;
    int runs = 1;
};

// An object counts as being under itself. A null ancestor matches nothing, because the walk stops
// before comparing a null.
bool IsUnder(const platform::Object* o, const platform::Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

bool WiredTo(const platform::Button& button, const std::string& handler) {
    for (const auto& b : button.onClick)
        if (b.handler == handler) return true;
    return false;
}

// A board or result label's number, or 0 for a blank one (" ", "" or the catch zone's "0").
int NumberOn(const platform::Object* label) {
    // Text that is not a whole number from 0 to 1000 gives no value and so counts as blank.
    auto n = platform::ParseWholeNumber(platform::LabelText(label), 0, 1000);
    return n ? static_cast<int>(*n) : 0;
}

// What the player's changes of the points may be explained by: the toast that comes with
// a grant or a purchase ("Daily Reward +150", "LuckyPoint +10", "POINT -50").
bool ToastExplains(const std::string& toast, int delta) {
    // rfind with position 0 tests only the start of the text. "Daily Reward +150" leaves "150"
    // after the prefix, so it explains a change of exactly 150.
    for (const char* prefix : {"Daily Reward +", "LuckyPoint +"})
        if (toast.rfind(prefix, 0) == 0)
            return std::atoi(toast.c_str() + std::string(prefix).size()) == delta;
    // The 7 skips "POINT -", so "POINT -50" reads 50 and must match a change of -50.
    if (toast.rfind("POINT -", 0) == 0) return -std::atoi(toast.c_str() + 7) == delta;
    return false;
}

// One session from one seed. The seed feeds both the game and the monkey's own generator, while
// the clock is fixed and the store lives in memory, so a run does not depend on saved state or the
// time of day.
class Monkey {
  public:
    Monkey(uint32_t seed, double gameSeconds)
        : seed_(seed),
          gameSeconds_(gameSeconds),
          random_(seed),
          driver_(Options(seed), MakeHeadlessEngine, log_) {
        RegisterGameQueries(driver_);
    }

    // Returns the breach found, or nothing.
    std::optional<std::string> Run() {
        // The engine pointer is fetched only after this first command has run, and Remember then
        // sets the starting values the checks compare with.
        Do("load-scene 0");
        engine_ = driver_.engine();
        if (!engine_) return "the game did not start";
        Remember();
        while (engine_->time.time < gameSeconds_ && !engine_->quitRequested()) {
            Act();
            if (auto breach = Check()) return breach;
            // Wait is called once, for the starting value, so the length is settled before the
            // first frame.
            for (long long n = Wait(); n > 0; --n) {
                bool paused = engine_->gamePaused();
                double before = engine_->time.time;
                driver_.RunFrames(1);
                ++frame_;
                // Time may stand still in a frame that begins or ends paused, so both sides are
                // tested; in any other frame it must have moved forward.
                if (!paused && !engine_->gamePaused() && engine_->time.time <= before)
                    return "the game time stood still outside a full-screen ad (time scale " +
                           platform::FormatFloat(engine_->time.timeScale) + ")";
                if (auto breach = Check()) return breach;
            }
            // Credits last only until the wait after their tap is over. A tap on Start that
            // started nothing must not excuse an unrelated point later.
            startsPending_ = 0;
            skinPrice_.reset();
        }
        return std::nullopt;
    }

    // Also works when the game did not start: the engine pointer is null then and the time prints
    // as 0.
    void Report(std::ostream& out, const std::string& breach) const {
        out << "monkey: breach with --seed " << seed_ << " at frame " << frame_ << " (game time "
            << platform::FormatFloat(static_cast<float>(engine_ ? engine_->time.time : 0))
            << " s): " << breach << "\nthe last " << actions_.size() << " actions:\n";
        for (const auto& a : actions_) out << "  " << a << "\n";
    }
    long long frames() const { return frame_; }
    int results() const { return results_; }
    int actions() const { return actionCount_; }

  private:
    static platform::HostOptions Options(uint32_t seed) {
        platform::HostOptions o;
        o.seed = seed;
        o.storePath = ":memory:";
        // Odd seeds play in English and even ones in Korean, so consecutive runs cover both.
        o.language = seed % 2 ? "en" : "ko";
        platform::DeviceMoment moment;
        platform::ParseIsoMoment("2026-12-23T10:00:00+09:00", moment);
        o.clock = moment;
        return o;
    }

    void Do(const std::string& line, const std::string& note = "") {
        // Recorded before the line runs, so the action that leads to a breach is already in the
        // list. The note follows a # on the same entry and is not sent to the driver.
        actions_.push_back("frame " + std::to_string(frame_) + ": " + line +
                           (note.empty() ? "" : "    # " + note));
        if (actions_.size() > kActionsKept) actions_.pop_front();
        // Counts the opening load-scene as well, so the total is one more than the actions chosen
        // at random.
        ++actionCount_;
        std::istringstream one(line + "\n");
        driver_.Run(one, "monkey");  // a line the game refuses (no ad to end) changes nothing
    }

    double Uniform() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    // Gives 0..n-1, so n must be at least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // The buttons a tap reaches now, each with its weight: the draw's own controls are
    // tried more often than the common bar's shortcuts.
    std::vector<std::pair<platform::Button*, int>> LiveButtons() const {
        std::vector<std::pair<platform::Button*, int>> live;
        auto* start = game::StartButton::instance.get();
        // Without a start button there is no bar to compare with, and each button found gets the
        // weight 5.
        const platform::Object* bar = start ? start->CommonUI : nullptr;
        for (auto* b : engine_->FindComponents<platform::Button>()) {
            float x = 0, y = 0;
            if (!b->Clickable() || !platform::UiCentre(b->gameObject(), x, y)) continue;
            // The hit test at the button's centre must return this very button, which drops those
            // covered by a panel or another control.
            if (platform::HitTestUi(*engine_, x, y).button != b || Quits(*b)) continue;
            live.push_back({b, IsUnder(&b->gameObject(), bar) ? 1 : 5});
        }
        return live;
    }

    void TapButton() {
        auto live = LiveButtons();
        int total = 0;
        for (auto& [b, w] : live) total += w;
        // The distribution in Below cannot take 0, so with nothing to press the tap goes to a
        // random point instead.
        if (total == 0) return TapAnywhere();
        int pick = Below(total);
        for (auto& [b, w] : live) {
            // Subtracts weights until the pick falls below 0. With weights 5, 1, 5 a pick of 4
            // takes the first button, 5 the second, and 6 to 10 the third.
            if ((pick -= w) >= 0) continue;
            float x = 0, y = 0;
            platform::UiCentre(b->gameObject(), x, y);
            // Credits are noted before the tap is played, because the tap itself may start the
            // draw or change the selected price, and Check runs right after it.
            if (WiredTo(*b, "OnClickStart")) ++startsPending_;
            if (WiredTo(*b, "OnClickDecideSkin"))
                if (auto* data = game::DataManager::instance.get())
                    skinPrice_ = data->selectedBallPrice;
            Do("tap " + std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y)),
               b->gameObject().name());
            return;
        }
    }

    // Quitting would end the session the monkey plays in.
    static bool Quits(const platform::Button& b) {
        return WiredTo(b, "OnClickQuit") || WiredTo(b, "OnClickQuickWaitAfterAds");
    }

    void TapAnywhere() {
        // A point on a 720 by 1280 screen, from 0 to 719 across and 0 to 1279 down.
        int x = Below(720), y = Below(1280);
        auto hit = platform::HitTestUi(*engine_, static_cast<float>(x), static_cast<float>(y));
        // A point on a quit button is dropped without a replacement, so this turn has no action
        // and only waits.
        if (hit.button && Quits(*hit.button)) return;
        if (hit.button && WiredTo(*hit.button, "OnClickStart")) ++startsPending_;
        if (hit.button && WiredTo(*hit.button, "OnClickDecideSkin"))
            if (auto* data = game::DataManager::instance.get())
                skinPrice_ = data->selectedBallPrice;
        Do("tap " + std::to_string(x) + " " + std::to_string(y),
           hit.object ? hit.object->name() : "nothing");
    }

    void Act() {
        auto& ads = platform::AdNetworks::Of(*engine_);
        // A player mostly watches a draw run; one who always pressed Again would see none end.
        auto* start = game::StartButton::instance.get();
        // While a draw runs, about 88 turns in 100 do nothing. The extra random number is taken
        // only in that state, so a change here shifts the rest of a seed's sequence.
        if (start && DrawRunning(*start) && Uniform() < 0.88) return;
        const double roll = Uniform();
        // With an ad on screen, 35 in 100 turns end it and the others tap a button, because the
        // smaller limits below are already covered. With no ad, the same roll gives 5 in 100 to
        // fill, 3 to failing shows, 10 to a random point and 82 to a button.
        if (ads.screen().busy() && roll < 0.35) {
            static const char* ends[] = {"finish", "skip", "close"};
            Do(std::string("ad ") + ends[Below(3)]);
        } else if (roll < 0.05) {
            // Below(3) is nonzero two times in three, so ads are switched on more often than off;
            // the failing show further down leans to off in the same way.
            Do(std::string("ad ") + (Below(2) ? "first" : "second") + " fill " +
               (Below(3) ? "on" : "off"));
        } else if (roll < 0.08) {
            Do(std::string("ad ") + (Below(2) ? "first" : "second") + " fail-show " +
               (Below(3) ? "off" : "on"));
        } else if (roll < 0.18) {
            TapAnywhere();
        } else {
            TapButton();
        }
    }

    // Frames to wait after an action: mostly a moment, sometimes a while, now and then long.
    long long Wait() {
        const double roll = Uniform();
        // These are frames, not seconds: 1 to 20 in 75 of 100 cases, 20 to 179 in 20, and 180 to
        // 1799 in the last 5.
        if (roll < 0.75) return 1 + Below(20);
        if (roll < 0.95) return 20 + Below(160);
        return 180 + Below(1620);
    }

    // ---- what always holds ----

    void Remember() {
        if (auto* data = game::DataManager::instance.get()) lastPoint_ = data->point;
        lastProgress_ = engine_->time.time;
    }

    // The first breach wins and the later checks are skipped, which does no harm as the run then
    // ends. While a scene lacks one of the needed objects nothing is compared, and the remembered
    // values wait for the next full check.
    std::optional<std::string> Check() {
        auto* balls = game::BallManager::instance.get();
        auto* modes = game::ModeSelect::instance.get();
        auto* start = game::StartButton::instance.get();
        auto checks = engine_->FindComponents<game::FinalCheck>();
        if (!balls || !modes || !start || checks.empty()) return std::nullopt;  // a scene load
        const game::FinalCheck& board = *checks.front();
        // May be null when no known mode is chosen; the checks below then leave out the limits
        // that come from the mode.
        const game::GameMode* mode = game::GameModes::Shipped().Find(modes->mode);
        if (auto breach = CheckPanels(*start)) return breach;
        if (auto breach = CheckDrum(*balls, mode)) return breach;
        if (auto breach = CheckBoard(*balls, *start, board, mode)) return breach;
        if (auto breach = CheckProgress(*balls, *start, board)) return breach;
        return CheckPoints();
    }

    // A question a panel asks (Clear All's) is a modal of its own inside the panel: it is
    // part of that panel, not a second one open beside it.
    static bool InsideAModal(const platform::Object& object) {
        // Starts at the parent, so a panel's own modal flag does not make it count as nested.
        for (auto* up = object.parent(); up; up = up->parent())
            if (auto* rect = up->GetComponent<platform::UiRect>(); rect && rect->modal) return true;
        return false;
    }

    // Counts the outermost open modals; with panelsOnly just those on the Panel layer, which
    // leaves out modals on other layers.
    int OpenPanels(bool panelsOnly) const {
        int open = 0;
        for (auto* rect : engine_->FindComponents<platform::UiRect>())
            if (rect->modal && rect->gameObject().activeInHierarchy() &&
                !InsideAModal(rect->gameObject()) &&
                (!panelsOnly || rect->layer == static_cast<int>(platform::UiLayer::Panel)))
                ++open;
        return open;
    }

    // A draw has started: its start effect plays, or its bar shows without a result.
    bool DrawRunning(const game::StartButton& start) const {
        // The bar stays a sign of a running draw only until the result opens over it.
        bool bar = start.ingUI && start.ingUI->activeInHierarchy() && !FinalResultOpen();
        return bar || engine_->FindAny("StartEffect") != nullptr;
    }

    bool FinalResultOpen() const {
        auto checks = engine_->FindComponents<game::FinalCheck>();
        return !checks.empty() && checks.front()->FinalResultUI &&
               checks.front()->FinalResultUI->activeInHierarchy();
    }

    std::optional<std::string> CheckPanels(const game::StartButton& start) const {
        if (int open = OpenPanels(false); open > 1)
            return std::to_string(open) + " modal panels are open at once";
        // Only the Panel layer counts here, so a modal on another layer may be open during a draw.
        if (OpenPanels(true) > 0 && DrawRunning(start))
            return "a panel is open over a running draw";
        return std::nullopt;
    }

    // The drum holds only the chosen mode's balls, none that the settings exclude (a panel
    // still open may hold a change no fill has followed yet).
    std::optional<std::string> CheckDrum(const game::BallManager& balls,
                                         const game::GameMode* mode) const {
        if (OpenPanels(true) > 0) return std::nullopt;
        for (game::Spring* ball : balls.BallPref) {
            // Balls in the pool state are waiting outside the drum, so neither limit applies to
            // them.
            if (ball->BS == game::BallState::pool) continue;
            const int n = ball->BallNumber;
            if (mode && n > mode->balls)
                return "ball " + std::to_string(n) + " is in the drum of a " + mode->id + " game";
            if (balls.ballSetting && !balls.ballSetting->IsUsed(n))
                return "ball " + std::to_string(n) +
                       " is in the drum though the settings exclude it";
        }
        return std::nullopt;
    }

    // Checks the numbers on the board by themselves first, then, once the result is open, the
    // result against the board. It also counts results, so it must be called for each check and
    // not only when a result is expected.
    std::optional<std::string> CheckBoard(const game::BallManager& balls,
                                          const game::StartButton& start,
                                          const game::FinalCheck& board,
                                          const game::GameMode* mode) {
        const platform::Object* slots[] = {
            board.FinalNumber1, board.FinalNumber2, board.FinalNumber3, board.FinalNumber4,
            board.FinalNumber5, board.FinalNumber6, board.FinalNumber7};
        const bool boardShown = start.finalUI && start.finalUI->activeInHierarchy();
        if (boardShown && mode) {
            std::set<int> seen;
            for (const auto* slot : slots) {
                const int n = NumberOn(slot);
                // Blank slots are skipped, or two slots not yet filled would count as the same
                // number twice.
                if (n == 0) continue;
                if (n > mode->balls)
                    return "the board shows " + std::to_string(n) + " in a " + mode->id + " game";
                if (!seen.insert(n).second)
                    return "the board shows " + std::to_string(n) + " twice";
                if (balls.ballSetting && !balls.ballSetting->IsUsed(n))
                    return "the board shows " + std::to_string(n) + ", which the settings exclude";
            }
        }
        if (!FinalResultOpen()) {
            resultWasOpen_ = false;
            return std::nullopt;
        }
        // Counts only the change from closed to open; a result that stays open for hundreds of
        // frames is still one result.
        if (!resultWasOpen_) ++results_;
        resultWasOpen_ = true;
        if (!mode) return "a result is open with no mode chosen";
        const platform::Object* result[] = {board.finalResultNumber1, board.finalResultNumber2,
                                            board.finalResultNumber3, board.finalResultNumber4,
                                            board.finalResultNumber5, board.finalResultNumber6};
        // The result array has six entries, so mode->drawn must not exceed 6. The lucky number is
        // compared separately below, with the seventh slot at index 6.
        for (int k = 0; k < mode->drawn; ++k) {
            if (NumberOn(slots[k]) == 0)
                return "the result is open over a board whose slot " + std::to_string(k + 1) +
                       " is blank";
            if (NumberOn(result[k]) != NumberOn(slots[k]))
                return "the result shows " + platform::LabelText(result[k]) +
                       " where the board has " + platform::LabelText(slots[k]);
        }
        if (mode->lucky && NumberOn(board.finalResultLuckyNumber) != NumberOn(slots[6]))
            return "the result's lucky number is not the board's";
        return std::nullopt;
    }

    // A draw that has started registers a ball, or restarts, within the jam guard's time.
    std::optional<std::string> CheckProgress(const game::BallManager& balls,
                                             const game::StartButton& start,
                                             const game::FinalCheck& board) {
        // The seven labels joined by commas form one text, so a change in any slot shows up as a
        // single inequality.
        std::string registered;
        for (const platform::Object* slot :
             {board.FinalNumber1, board.FinalNumber2, board.FinalNumber3, board.FinalNumber4,
              board.FinalNumber5, board.FinalNumber6, board.FinalNumber7})
            registered += platform::LabelText(slot) + ",";
        const bool running = start.ingUI && start.ingUI->activeInHierarchy() && !FinalResultOpen();
        // A new number on the board, a falling ball count (a restart) or a changed FinalCheckCount
        // counts as progress, and so does no draw running. A rising ball count alone does not.
        const bool progressed = registered != lastRegistered_ || balls.CurrentCount < lastCount_ ||
                                !running ||
                                (game::DataManager::instance &&
                                 game::DataManager::instance->FinalCheckCount != lastChecked_);
        lastRegistered_ = registered;
        lastCount_ = balls.CurrentCount;
        if (game::DataManager::instance)
            lastChecked_ = game::DataManager::instance->FinalCheckCount;
        if (progressed) lastProgress_ = engine_->time.time;
        // Measured in game time from the last progress, so frames in which the game's clock stands
        // still do not bring the limit closer.
        if (engine_->time.time - lastProgress_ > kJamSeconds)
            return "a running draw registered no ball and did not restart in " +
                   std::to_string(static_cast<int>(kJamSeconds)) + " s of game time";
        return std::nullopt;
    }

    // Points change only by a start, a grant or a purchase, and never go below 0.
    std::optional<std::string> CheckPoints() {
        auto* data = game::DataManager::instance.get();
        if (!data) return std::nullopt;
        const int delta = data->point - lastPoint_;
        // Updated before any return, so each change is judged once and is not seen again in the
        // next frame.
        lastPoint_ = data->point;
        if (data->point < 0) return "the points went below 0: " + std::to_string(data->point);
        if (delta == 0) return std::nullopt;
        // A start is worth one point and uses up one credit, so two such points need two taps on
        // Start.
        if (delta == 1 && startsPending_ > 0) {
            --startsPending_;
            return std::nullopt;
        }
        // A skin's confirmation charges its price, or what is left when the points were
        // spent since it was picked (the balance never goes below 0).
        if (skinPrice_ && delta == -std::min(*skinPrice_, data->point - delta)) {
            skinPrice_.reset();
            return std::nullopt;
        }
        auto* admob = game::AdmobManager::instance.get();
        const std::string toast = admob ? platform::LabelText(admob->debugMessage.get()) : "";
        // The whole change since the last check must equal the amount in the toast; a grant and a
        // purchase falling into one frame would not match.
        if (ToastExplains(toast, delta)) return std::nullopt;
        return "the points changed by " + std::to_string(delta) +
               " with no start, grant or "
               "purchase to explain it (toast \"" +
               toast + "\")";
    }

    uint32_t seed_;
    double gameSeconds_;
    std::mt19937 random_;
    // Declared before driver_, which is constructed with it: members are built in this order and
    // destroyed in reverse, so the log outlives the driver.
    std::ostringstream log_;
    platform::ScriptDriver driver_;
    // Not owned; null until Run has loaded the first scene.
    platform::Engine* engine_ = nullptr;
    std::deque<std::string> actions_;
    long long frame_ = 0;
    int actionCount_ = 0;
    int results_ = 0;
    bool resultWasOpen_ = false;
    int lastPoint_ = 0;
    int startsPending_ = 0;
    // The price at the last tap that confirmed a skin, held until a charge matches it or the wait
    // ends.
    std::optional<int> skinPrice_;
    double lastProgress_ = 0;
    std::string lastRegistered_;
    int lastCount_ = 0;
    int lastChecked_ = 0;
};

bool ParseMonkeyOptions(const std::vector<std::string>& args, MonkeyOptions& o,
                        std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        // Arguments come in pairs of name and value. This test comes before the name is looked at,
        // so a lone last argument is reported as needing a value even if its name is unknown.
        if (i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return false;
        }
        const std::string& v = args[++i];
        // i has already moved on to the value, so the name is one place back.
        if (args[i - 1] == "--seed") {
            auto seed = platform::ParseSeed(v);
            if (!seed) {
                error = "--seed " + v + ": " + platform::kSeedRule;
                return false;
            }
            o.seed = *seed;
        } else if (args[i - 1] == "--seconds") {
            auto s = platform::ParseDecimal(v, 1, 1e6);
            if (!s) {
                error = "--seconds " + v + ": give game seconds from 1 to 1000000";
                return false;
            }
            o.gameSeconds = *s;
        } else if (args[i - 1] == "--runs") {
            auto n = platform::ParseWholeNumber(v, 1, 1000000);
            if (!n) {
                error = "--runs " + v + ": give a whole number from 1 to 1000000";
                return false;
            }
            o.runs = static_cast<int>(*n);
        } else {
            error = "unknown argument " + args[i - 1];
            return false;
        }
    }
    return true;
}

}  // namespace

int RunMonkeyCommand(const std::vector<std::string>& args) {
    MonkeyOptions o;
    std::string error;
    if (!ParseMonkeyOptions(args, o, error)) {
        std::cerr
            << error
            << "\nusage: lotto-machine monkey [--seed N] [--seconds GAME_SECONDS] [--runs K]\n";
        // Status 2 marks a bad command line, apart from 1 for a breach found and 0 for runs
        // without one.
        return 2;
    }
    platform::Log::SetEcho(false);  // the game's own log would bury the report
    int breaches = 0;
    for (int run = 0; run < o.runs; ++run) {
        // Runs use consecutive seeds: --seed 7 --runs 3 plays 7, 8 and 9. The sum is unsigned and
        // wraps to 0 after the largest seed.
        const uint32_t seed = o.seed + static_cast<uint32_t>(run);
        platform::Log::Clear();
        // A new Monkey for each run carries over none of its counters or credits, so a reported
        // seed can be played alone with the same --seconds.
        Monkey monkey(seed, o.gameSeconds);
        if (auto breach = monkey.Run()) {
            monkey.Report(std::cout, *breach);
            ++breaches;
            // A breach does not stop the series; the remaining seeds are still played and the exit
            // status tells of it at the end.
            continue;
        }
        std::cout << "monkey: --seed " << seed << ": " << monkey.frames() << " frames, "
                  << monkey.actions() << " actions, " << monkey.results()
                  << " results, nothing broken\n";
    }
    return breaches ? 1 : 0;
}

}  // namespace app
