/*
 * Redraws the stars from countStar on every showing and every choice. Confirming with 4 or 5 also
 * calls the device's rate(); confirm and close both end by hiding the popup.
 */
#include "services/RatePopupCtl.h"

#include "services/GameHelper.h"
#include "services/RateStars.h"

void RatePopupCtl::OnEnable() {
    ShowRateStars(stars, countStar);
}

void RatePopupCtl::onclickStar(int count) {
    countStar = count;
    ShowRateStars(stars, countStar);
}

void RatePopupCtl::onClickRate() {
    if (playSound) playSound("click");
    if (countStar > 3)
        if (GameHelper* device = GameHelper::Instance()) device->rate();
    gameObject->SetActive(false);
}

void RatePopupCtl::onClose() {
    if (playSound) playSound("click");
    gameObject->SetActive(false);
}
