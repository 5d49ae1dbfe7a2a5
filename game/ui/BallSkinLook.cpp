/*
 * Turns the skin sections of a config into a list of looks and paints BallManager's balls from
 * that list. ReadSkinLooks builds it, stopping on a bad or repeated number. Update compares the
 * skin held by DataManager with appliedSkin and calls Apply only when they differ; Apply can also
 * be reached as a handler that takes the number as text.
 */
#include "game/ui/BallSkinLook.h"

#include <climits>

#include "game/data/CSVReader.h"
#include "game/data/DataManager.h"
#include "game/draw/BallManager.h"
#include "game/draw/Spring.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Widgets.h"

namespace game {

bool IsSkinSection(const std::string& section) {
    return section.rfind("Skin.", 0) == 0;
}

int SkinNumberOf(const platform::Config& skins, const std::string& section) {
    // "Skin." is five characters, so [Skin.3] without a `skin` key yields "3". Pass only sections
    // that IsSkinSection accepts: substr throws on a name shorter than five.
    const std::string written =
        skins.Has(section + ".skin") ? skins.Text(section + ".skin") : section.substr(5);
    if (auto n = platform::ParseWholeNumber(written, 0, INT_MAX)) return static_cast<int>(*n);
    throw TableContractError(skins.source() + ", [" + section + "]: \"" + written +
                             "\" is no skin number; name the section [Skin.N] with N a whole "
                             "number from 0, or give skin = N");
}

std::vector<SkinLook> ReadSkinLooks(const platform::Config& skins) {
    std::vector<SkinLook> looks;
    for (const std::string& section : skins.Sections()) {
        if (!IsSkinSection(section)) continue;
        SkinLook look;
        look.skin = SkinNumberOf(skins, section);
        // Compares the resolved numbers, not the section names: [Skin.2] clashes with a [Skin.9]
        // that says skin = 2.
        for (const SkinLook& earlier : looks)
            if (earlier.skin == look.skin)
                throw TableContractError(skins.source() + ", [" + section + "]: skin " +
                                         std::to_string(look.skin) +
                                         " has a section already; give each skin one");
        look.ball = skins.Colour(section + ".ball", look.ball);
        look.number = skins.Colour(section + ".number", look.number);
        look.pattern = skins.Text(section + ".pattern", look.pattern);
        looks.push_back(look);
    }
    return looks;
}

const SkinLook* BallSkinLook::LookFor(int skin) const {
    for (auto& look : looks)
        if (look.skin == skin) return &look;
    // Null only when there are no looks at all. The pointer leads into `looks`, so it must not be
    // kept across a change of that vector.
    return looks.empty() ? nullptr : &looks.front();
}

void BallSkinLook::Update() {
    auto* data = DataManager::instance.get();
    if (data && data->myBallMat != appliedSkin) Apply(data->myBallMat);
}

void BallSkinLook::Apply(int skin) {
    // Records the skin asked for, not the one worn. If 7 is unknown and the balls wear 0,
    // appliedSkin is still 7, so Update sees no difference and the warning below is not repeated
    // every frame.
    appliedSkin = skin;
    const SkinLook* look = LookFor(skin);
    if (look && look->skin != skin)
        platform::Log::Warning("ball skin " + std::to_string(skin) +
                               " is not in assets/scene/skins.cfg; the balls wear skin " +
                               std::to_string(look->skin));
    auto* balls = BallManager::instance.get();
    if (!balls) return;
    for (game::Spring* ball : balls->BallPref) {
        if (auto* mesh = ball->gameObject().GetComponent<platform::MeshRenderer>()) {
            // With no looks loaded the number is passed on as it is and the colours stay
            // untouched.
            mesh->skin = look ? look->skin : skin;
            if (look) mesh->color = look->ball;
        }
        if (ball->numberTextTmp && look)
            if (auto* label = ball->numberTextTmp->GetComponent<platform::TextMesh3D>())
                label->color = look->number;
    }
}

void BallSkinLook::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, appliedSkin);
    // Stricter than Apply, which falls back to the first look: here the text must parse and match
    // a look. The handler below dereferences its parse unchecked, relying on this.
    auto aSkin = [this](const std::string& n) -> std::string {
        auto skin = platform::ParseWholeNumber(n, 0, INT_MAX);
        for (auto& look : looks)
            if (skin && look.skin == *skin) return "";
        return "\"" + n + "\" is no skin number of assets/scene/skins.cfg";
    };
    r.Handler("Apply", aSkin, [this](const std::string& n) {
        Apply(static_cast<int>(*platform::ParseWholeNumber(n, 0, INT_MAX)));
    });
}

}  // namespace game
