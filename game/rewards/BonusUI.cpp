/*
 * Shows the bonus meter in two steps: OnCreate displays one point less than the record holds, and
 * RefreshFillAmount later brings it up to date. This counts on the point for the win having been
 * added before the widget is created.
 */
#include "game/rewards/BonusUI.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/PopUpManager.h"
#include "game/rewards/BonusManager.h"
#include "game/util/PrefabConstants.h"

namespace tumblix {

float BonusUI::Fill(std::int32_t points) {
    // An eighth is exact in binary, so 8 points give exactly 1.0, which the full-meter test relies
    // on.
    return std::clamp(static_cast<float>(points) * (1.0f / kPointsForBonus), 0.0f, 1.0f);
}

std::string BonusUI::Label(float fill) {
    // The cast cuts off the fraction: 3 points fill 0.375 and read "%37".
    std::string label = std::to_string(static_cast<int>(fill * 100.0f));
    label.insert(label.begin(), '%');
    return label;
}

void BonusUI::OnCreate() {
    bonusData = BonusManager::Instance()->bonusData;
    // With 0 points this asks for -1, which the clamp turns into an empty meter.
    const float fill = Fill(bonusData->bonusPoint - 1);
    if (giftIcon) giftIcon->SetFillAmount(fill);
    if (percentageText) percentageText->SetText(Label(fill));
    ShowCount(bonusData->bonusPoint - 1);
}

void BonusUI::ShowCount(std::int32_t points) {
    if (countText) {
        std::string count = std::to_string(std::clamp(points, 0, kPointsForBonus));
        count.append("/").append(std::to_string(kPointsForBonus));
        countText->SetText(std::move(count));
    }
}

engine::Routine BonusUI::RefreshFillAmount() {
    co_await engine::WaitForSeconds(kRefreshDelay);
    const float target = Fill(bonusData->bonusPoint);
    if (percentageText) percentageText->SetText(Label(target));
    ShowCount(bonusData->bonusPoint);
    engine::Image* gift = giftIcon.get();
    // Without a gift picture the labels are updated, but the bonus pop-up is not opened.
    if (!gift) co_return;
    const engine::Ref<BonusUI> self(this);
    engine::Tweens::FillAmount(gift, target, kFillDuration).OnComplete([self] {
        // The widget may be gone when the tween ends, hence the Ref. At 7 points the fill stops at
        // 0.875 and nothing opens.
        if (!self || !self->giftIcon || self->giftIcon->fillAmount() != 1.0f) return;
        PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_BONUS, nullptr);
        self->gameObject()->SetActive(false);
    });
}

}  // namespace tumblix
