#include "game/ui/Button_CheckMyNumber.h"

#include "platform/core/Engine.h"

namespace game {

void Button_CheckMyNumber::OnClickToCheckUI() {
    engine().LoadScene("QRscanner");
}

void Button_CheckMyNumber::Reflect(platform::Reflector& r) {
    r.Handler("OnClickToCheckUI", [this] { OnClickToCheckUI(); });
}

}  // namespace game
