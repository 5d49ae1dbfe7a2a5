/*
 * Shows the logo for a limited time or hides it at once, depending on a flag in LottoRecord. Both
 * paths end in ShowOffStartUpLogo, which clears the flag so that the next Start hides the logo.
 */
#include "game/ui/startUp.h"

#include "game/numbers/LottoRecord.h"

namespace game {

void startUp::Start() {
    auto* record = LottoRecord::instance.get();
    // Without a LottoRecord the logo is skipped.
    if (record && record->startUp)
        StartCoroutine(ShowStartUpLogo());
    else
        ShowOffStartUpLogo();
}

platform::Routine startUp::ShowStartUpLogo() {
    if (startUpUI) startUpUI->SetActive(true);
    co_await platform::WaitForSeconds{2.9};
    ShowOffStartUpLogo();
}

void startUp::ShowOffStartUpLogo() {
    if (auto* record = LottoRecord::instance.get()) record->startUp = false;
    if (startUpUI) startUpUI->SetActive(false);
}

void startUp::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, startUpUI);
    LOTTO_HANDLER(r, ShowOffStartUpLogo);
}

}  // namespace game
