// Whole draws through the real scene: the board keeps the numbers in order of arrival,
// the catch zone's extra ball leaves a complete set alone so a save stores the drawn set,
// and colliders that are not balls change nothing at any trigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/DrawSession.h"
#include "game/data/DataManager.h"
#include "game/draw/BallManager.h"
#include "game/draw/Catch.h"
#include "game/draw/FinalCheck.h"
#include "game/draw/RotateControl.h"
#include "game/draw/Spring.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Widgets.h"

namespace {

using platform::Object;

class LiveScene {
  public:
    explicit LiveScene(uint32_t seed) : session_("sel6in45", seed), e_(session_.engine()) {
        e_.LoadScene(0);
        e_.LoadPendingScene();
        RunGame(3.5);
    }
    platform::Engine& engine() { return e_; }
    void Frame() { e_.Frame(1.0 / 60); }
    void RunGame(double seconds) {
        double until = e_.time.time + seconds;
        while (e_.time.time < until) Frame();
    }
    bool Press(const std::string& handler, const std::string& argument = "") {
        for (auto* button : e_.FindComponents<platform::Button>())
            for (auto& b : button->onClick)
                if (b.live() && b.handler == handler &&
                    (argument.empty() || b.argument == argument) && button->Clickable())
                    return button->Click();
        return false;
    }
    void FillDrum() {
        ASSERT_TRUE(Press("OnClickEnter"));
        ASSERT_TRUE(Press("SetMode", "sel6in45"));
        for (int i = 0; i < 600 && game::BallManager::instance->CurrentCount < 45; ++i) Frame();
        RunGame(1.0);
    }
    static std::string Text(Object* label) { return label->GetComponent<platform::Text>()->text; }

  private:
    app::DrawSession session_;
    platform::Engine& e_;
};

std::string Joined(const std::vector<int>& numbers, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text.append(i ? " " : "").append(std::to_string(numbers[i]));
    return text;
}

class DrawnSet : public ::testing::TestWithParam<uint32_t> {};

TEST_P(DrawnSet, TheBoardKeepsTheOrderOfArrivalAndASaveAfterTheExtraBallStoresTheSet) {
    LiveScene scene(GetParam());
    scene.FillDrum();
    auto* data = game::DataManager::instance.get();
    auto* check = scene.engine().FindComponents<game::FinalCheck>().front();
    auto& balls = game::BallManager::instance->BallPref;
    ASSERT_TRUE(scene.Press("OnClickStart"));

    std::vector<int> arrival;
    double deadline = scene.engine().time.time + 150;
    while (scene.engine().time.time < deadline && !(check->setComplete() && data->count >= 8)) {
        scene.Frame();
        bool allPooled = true;
        for (game::Spring* ball : balls) {
            allPooled &= ball->BS == game::BallState::pool;
            if (ball->BS == game::BallState::final &&
                std::find(arrival.begin(), arrival.end(), ball->BallNumber) == arrival.end())
                arrival.push_back(ball->BallNumber);
        }
        if (allPooled) arrival.clear();  // an automatic restart begins the set anew
    }
    ASSERT_TRUE(check->setComplete()) << "registered " << data->FinalCheckCount << ", caught "
                                      << data->count << ", arrived " << arrival.size();
    ASSERT_EQ(arrival.size(), 7u);
    // Time for the eighth ball to run through the final check.
    scene.RunGame(15);
    Object* board[] = {check->FinalNumber1, check->FinalNumber2, check->FinalNumber3,
                       check->FinalNumber4, check->FinalNumber5, check->FinalNumber6,
                       check->FinalNumber7};
    for (size_t k = 0; k < 7; ++k)
        EXPECT_EQ(LiveScene::Text(board[k]), std::to_string(arrival[k])) << "slot " << k + 1;
    int finalBalls = 0;
    for (game::Spring* ball : balls) finalBalls += ball->BS == game::BallState::final;
    EXPECT_EQ(finalBalls, 7) << "the extra ball is left alone";
    EXPECT_EQ(data->count, 8);
    // The balls out of the drum come to rest on the track and fall asleep there: the
    // registered ones and the extra ball cost the steps nothing once they lie still.
    scene.RunGame(15);
    for (game::Spring* ball : balls) {
        const Object& o = ball->gameObject();
        if (ball->BS != game::BallState::pool && o.position().x > 4.5f) {
            EXPECT_TRUE(o.GetComponent<platform::Rigidbody>()->IsSleeping())
                << "ball " << ball->BallNumber << " at x " << o.position().x;
        }
    }

    ASSERT_TRUE(scene.Press("saveNumbers"));
    EXPECT_EQ(scene.engine().store().GetString("Numbers_1"), Joined(arrival, 6));
}

INSTANTIATE_TEST_SUITE_P(Seeds, DrawnSet, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

// A collider without the tag "Ball" that enters each trigger of the machine.
class Stray {
  public:
    explicit Stray(platform::Engine& e) : object_(e.CreateObject("Stray")) {
        auto* body = object_->AddComponent<platform::Rigidbody>();
        body->useGravity = false;
        body->mass = 0.05f;
        platform::Collider::AddSphere(*object_, 0.2f);
    }
    Object* object() { return object_; }
    void MoveTo(Object* target) { object_->SetPosition(target->position()); }

  private:
    Object* object_;
};

// Where each of balls 1..45 is first seen inside the drum, as the drum fills.
std::vector<platform::Vec3> EntryPoints(uint32_t seed) {
    LiveScene scene(seed);
    auto& e = scene.engine();
    std::vector<platform::Vec3> entries;
    if (!scene.Press("OnClickEnter") || !scene.Press("SetMode", "sel6in45")) return entries;
    Object* drum = e.FindAny("Sphere");
    auto& balls = game::BallManager::instance->BallPref;
    std::vector<bool> inside(45, false);
    entries.resize(45);
    for (int frame = 0; frame < 600; ++frame) {
        scene.Frame();
        for (size_t i = 0; i < 45; ++i)
            if (!inside[i] && balls[i]->gameObject().parent() == drum) {
                inside[i] = true;
                entries[i] = balls[i]->gameObject().position();
            }
    }
    if (std::count(inside.begin(), inside.end(), true) != 45) entries.clear();
    return entries;
}

// Balls are let in one a frame, in order of number. Each must land clear of the one before
// (on top of each other they are pushed apart the same way every draw), and where a ball
// lands must not follow from its number, or the pile starts out in an order.
TEST(DrumEntry, EachBallEntersClearOfTheOneBeforeAtAPlaceItsNumberDoesNotFix) {
    auto first = EntryPoints(5), second = EntryPoints(6);
    ASSERT_EQ(first.size(), 45u);
    ASSERT_EQ(second.size(), 45u);
    const float diameter = 0.7f;
    for (size_t k = 1; k < first.size(); ++k)
        EXPECT_GT((first[k] - first[k - 1]).Length(), diameter) << "ball " << k + 1;
    int moved = 0;
    for (size_t k = 0; k < first.size(); ++k) moved += (first[k] - second[k]).Length() > 0.1f;
    EXPECT_GE(moved, 40) << "balls entering at the same place in two draws";
}

TEST(UntaggedCollider, ChangesNothingAtTheGateTheCatchTheTurnTriggerOrTheFinalCheck) {
    LiveScene scene(3);
    auto& e = scene.engine();
    Stray stray(e);
    auto* data = game::DataManager::instance.get();

    stray.MoveTo(e.FindAny("Gate"));
    scene.RunGame(0.1);
    EXPECT_EQ(stray.object()->parent(), nullptr) << "the gate adopts only balls";

    Object* catchZone = e.FindAny("CatchZone");
    catchZone->SetActive(true);
    stray.MoveTo(catchZone);
    scene.RunGame(0.1);
    EXPECT_EQ(data->count, 0);
    EXPECT_EQ(stray.object()->parent(), nullptr);

    auto* turn = e.FindComponents<game::RotateControl>().front();
    platform::Vec3 before = turn->gameObject().eulerAngles();
    stray.MoveTo(e.FindAny("TurnTrigger"));
    scene.RunGame(1.5);
    EXPECT_EQ(turn->gameObject().eulerAngles(), before);

    auto* recorder = dynamic_cast<platform::RecordingAudioBackend*>(&e.audio());
    ASSERT_NE(recorder, nullptr);
    recorder->TakePlayed();
    auto* check = e.FindComponents<game::FinalCheck>().front();
    std::string slot1 = LiveScene::Text(check->FinalNumber1);
    stray.MoveTo(e.FindAny("FinalCheck"));
    scene.RunGame(0.1);
    EXPECT_EQ(data->FinalCheckCount, 0);
    EXPECT_EQ(LiveScene::Text(check->FinalNumber1), slot1);
    auto played = recorder->TakePlayed();
    EXPECT_NE(std::find(played.begin(), played.end(), "audioClips[3]"), played.end())
        << "the check sound plays for any collider";
}

}  // namespace
