// The skin panel's price colours and the balls' look, which scripts cannot read: a
// product's price is black when affordable (points equal to the price included), red one
// point short, and the skin in use shows "Using" in blue; the balls wear the skin in use.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/DataManager.h"
#include "game/draw/BallManager.h"
#include "game/draw/Spring.h"
#include "game/scene/MainScene.h"
#include "game/ui/Button_BallSkinProduct.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const platform::Color kBlue{0, 0, 1, 1}, kRed{1, 0, 0, 1}, kBlack{0, 0, 0, 1};

class SkinPanel : public ::testing::Test {
  protected:
    void Load(int points, int skinInUse) {
        platform::EngineServices services;
        services.store = platform::MakeMemoryStore();
        services.store->SetInt("Point", points);
        services.store->SetInt("BallSkin", skinInUse);
        engine = std::make_unique<platform::Engine>(std::move(services));
        RegisterGameScenes(*engine);
        engine->LoadScene(0);
        engine->LoadPendingScene();
        engine->Frame(kFrame);
        engine->FindAny("BallSkinUI")->SetActive(true);
        RunSeconds(1.1);  // the products start, then refresh a second later
    }
    void RunSeconds(double s) {
        for (double t = 0; t < s; t += kFrame) engine->Frame(kFrame);
    }
    Button_BallSkinProduct* Product(int skin) {
        for (auto* p : engine->FindComponents<Button_BallSkinProduct>())
            if (p->skinNum == skin) return p;
        ADD_FAILURE() << "no product for skin " << skin;
        return nullptr;
    }
    platform::Text& Price(int skin) {
        return *Product(skin)->skinPriceText->GetComponent<platform::Text>();
    }

    std::unique_ptr<platform::Engine> engine;
};

TEST_F(SkinPanel, PriceColoursFollowThePoints) {
    struct Case {
        int points, skin;
        std::string text;
        platform::Color colour;
    };
    // Ruby costs 100, Ocean 200 (assets/scene/skins.cfg).
    const Case cases[] = {
        {100, 1, "100", kBlack}, {99, 1, "100", kRed},   {199, 2, "200", kRed},
        {200, 2, "200", kBlack}, {0, 0, "Using", kBlue},
    };
    for (const auto& c : cases) {
        Load(c.points, 0);
        EXPECT_EQ(Price(c.skin).text, c.text) << c.points << " points, skin " << c.skin;
        EXPECT_EQ(Price(c.skin).color, c.colour) << c.points << " points, skin " << c.skin;
    }
}

TEST_F(SkinPanel, TheConfirmedSkinDressesTheBallsAndShowsInUse) {
    Load(300, 0);
    Product(3)->OnClickButtonSkin();
    Product(0)->OnClickDecideSkin();  // any product confirms the selection
    RunSeconds(1.1);
    EXPECT_EQ(DataManager::instance->point, 0);
    EXPECT_EQ(Price(3).text, "Using");
    EXPECT_EQ(Price(3).color, kBlue);
    EXPECT_EQ(Price(0).text, "0");
    EXPECT_EQ(Price(0).color, kBlack);
    for (game::Spring* ball : BallManager::instance->BallPref) {
        auto* mesh = ball->gameObject().GetComponent<platform::MeshRenderer>();
        ASSERT_EQ(mesh->skin, 3) << "ball " << ball->BallNumber;
        EXPECT_EQ(mesh->color, (platform::Color{1, 0.8f, 0.2f, 1}));
    }
}

}  // namespace
}  // namespace game
