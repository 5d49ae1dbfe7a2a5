/*
 * Choosing a skin and paying for it are two steps joined by DataManager: a press on a product
 * writes its number and price there, and confirming reads the pair back, so confirm does not
 * depend on which product instance handles it. UpdateUI redraws one product from that shared
 * state; it runs at the start, from a routine every second, and through RefreshAll after a
 * selection.
 */
#include "game/ui/Button_BallSkinProduct.h"

#include "game/ads/AdmobManager.h"
#include "game/data/DataManager.h"
#include "game/draw/BallManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {
constexpr platform::Color kInUse{0, 0, 1, 1};
constexpr platform::Color kTooDear{1, 0, 0, 1};
constexpr platform::Color kAffordable{0, 0, 0, 1};

platform::Text* LabelOf(platform::Object* o) {
    return o ? o->GetComponent<platform::Text>() : nullptr;
}
}  // namespace

void Button_BallSkinProduct::Start() {
    ballSkinUI = engine().Find("BallSkinUI");
    // Shown as they are from the panel's first frame, not a second later.
    UpdateUI();
    StartCoroutine(RefreshEverySecond());
}

platform::Routine Button_BallSkinProduct::RefreshEverySecond() {
    for (;;) {
        co_await platform::WaitForSeconds{1.0};
        UpdateUI();
    }
}

void Button_BallSkinProduct::UpdateUI() {
    auto* data = DataManager::instance.get();
    if (!data) return;
    // Holds the player's points, not a price; the colour choice below compares it with skinPrice.
    myPrice = data->point;
    // The check mark follows the selection while the "in use" label follows the worn skin, so
    // between a pick and its confirmation they can sit on different products.
    if (selectedCheck) selectedCheck->SetActive(skinNum == data->selectedBallNum);
    if (auto* name = LabelOf(skinNameText)) name->text = skinName;
    auto* price = LabelOf(skinPriceText);
    if (!price) return;
    // Tested before the price, so the worn skin reads as in use even when the player has fewer
    // points than it costs.
    if (skinNum == data->myBallMat) {
        price->color = kInUse;
        price->text = data->langaugeCode == "kor" ? "사용중" : "Using";
        return;
    }
    // Having exactly the price is enough: with 300 points, 300 shows black and 301 red.
    // OnClickButtonSkin refuses by the same comparison.
    price->color = myPrice < skinPrice ? kTooDear : kAffordable;
    price->text = std::to_string(skinPrice);
}

void Button_BallSkinProduct::OnClickButtonSkin() {
    auto* data = DataManager::instance.get();
    if (!data) return;
    if (skinNum == data->myBallMat) {
        platform::Log::Info("사용 중인 스킨입니다.");
        return;
    }
    // Reads the points afresh, as myPrice may date from the last refresh.
    if (data->point < skinPrice) {
        platform::Log::Info("포인트 부족");
        // The player learns of the refusal: the confirm button would otherwise just close.
        if (auto* toast = AdmobManager::instance.get())
            toast->ShowDebugMessage(
                data->langaugeCode == "kor"
                    ? "Lucky Coin이 부족합니다: " + std::to_string(skinPrice) + " 필요"
                    : "Not enough Lucky Coin: " + std::to_string(skinPrice) + " needed");
        return;
    }
    data->selectedBallPrice = skinPrice;
    data->selectedBallNum = skinNum;
    platform::Log::Info("스킨 변경 완료");
    RefreshAll(engine());
}

void Button_BallSkinProduct::RefreshAll(platform::Engine& engine) {
    for (auto* product : engine.FindComponents<Button_BallSkinProduct>()) product->UpdateUI();
}

void Button_BallSkinProduct::OnClickDecideSkin() {
    auto* data = DataManager::instance.get();
    if (!data) return;
    platform::Log::Info(std::to_string(data->selectedBallNum) + "번호로 스킨 변경, " +
                        std::to_string(data->selectedBallPrice) + "지출");
    // Picking skin 2 at 300 passes 2 here and 300 below. When the panel was opened and nothing
    // picked, Button_BallSkin has left the worn skin and price 0, so nothing is charged.
    data->ChangeBallMat(data->selectedBallNum);
    data->MinusPoint(data->selectedBallPrice);
    if (ballSkinUI) ballSkinUI->SetActive(false);
    if (auto* balls = BallManager::instance.get()) balls->Initializing();
}

void Button_BallSkinProduct::OnCancelSkin() {
    // The selection stays in DataManager; Button_BallSkin resets it when the panel is next opened.
    if (ballSkinUI) ballSkinUI->SetActive(false);
}

void Button_BallSkinProduct::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, skinName);
    LOTTO_FIELD(r, skinPrice);
    LOTTO_FIELD(r, skinNum);
    LOTTO_FIELD(r, myPrice);
    LOTTO_FIELD(r, skinNameText);
    LOTTO_FIELD(r, skinPriceText);
    LOTTO_FIELD(r, ballSkinUI);
    LOTTO_FIELD(r, selectedCheck);
    LOTTO_HANDLER(r, UpdateUI);
    LOTTO_HANDLER(r, OnClickButtonSkin);
    LOTTO_HANDLER(r, OnClickDecideSkin);
    LOTTO_HANDLER(r, OnCancelSkin);
}

}  // namespace game
