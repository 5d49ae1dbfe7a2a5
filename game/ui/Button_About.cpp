#include "game/ui/Button_About.h"

namespace game {

void Button_About::Reflect(platform::Reflector& r) {
    r.Field("AboutUI", AboutUI);
    r.Handler("AboutTurnOn", [this] { AboutTurnOn(); });
    r.Handler("AboutTurnOff", [this] { AboutTurnOff(); });
}

}  // namespace game
