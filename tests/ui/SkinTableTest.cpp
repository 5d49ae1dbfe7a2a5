// The skin table: each [Skin.N] section is one skin, numbered by N (or its `skin`), and a
// section the game cannot number, or a second one for a skin, stops it with what to fix
// instead of showing two products that both stand for skin 0.
#include <gtest/gtest.h>

#include <string>

#include "game/data/CSVReader.h"
#include "game/ui/BallSkinLook.h"
#include "platform/core/Config.h"

namespace {

platform::Config Skins(const std::string& text) {
    return platform::Config::Parse("[Layout]\nrowTop = 310\n" + text, "skins.cfg");
}

TEST(SkinTable, EachSkinSectionIsOneSkinNumberedByItsNameOrItsSkinKey) {
    auto looks = game::ReadSkinLooks(
        Skins("[Skin.0]\npattern = plain\n[Skin.12]\npattern = dots\n[Skin.extra]\nskin = 3\n"));
    ASSERT_EQ(looks.size(), 3u);
    EXPECT_EQ(looks[0].skin, 0);
    EXPECT_EQ(looks[1].skin, 12);
    EXPECT_EQ(looks[1].pattern, "dots");
    EXPECT_EQ(looks[2].skin, 3);
}

TEST(SkinTable, ASectionWithoutASkinNumberOrASecondOneForASkinStopsTheGame) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"[Skin.x]\n", "\"x\" is no skin number"},
        {"[Skin.1a]\n", "\"1a\" is no skin number"},
        {"[Skin.]\n", "\"\" is no skin number"},
        {"[Skin.-1]\n", "\"-1\" is no skin number"},
        {"[Skin.99999999999]\n", "is no skin number"},
        {"[Skin.2]\nskin = two\n", "\"two\" is no skin number"},
        {"[Skin.1]\n[Skin.01]\n", "[Skin.01]: skin 1 has a section already"},
        {"[Skin.0]\n[Skin.other]\nskin = 0\n", "skin 0 has a section already"},
    };
    for (const auto& c : cases) {
        try {
            game::ReadSkinLooks(Skins(c.text));
            ADD_FAILURE() << c.text << " was read";
        } catch (const game::TableContractError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.text << " says: " << e.what();
            EXPECT_NE(std::string(e.what()).find("skins.cfg"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
