/*
 * Turns taps on the star buttons into a count from 1 to 5 and redraws the stars from it. Awake
 * binds the controls once, OnEnable resets the count, and confirm or close hides the popup.
 */
#include "services/PopupRateCtl.h"

#include "data/PlayerPrefsUtil.h"
#include "engine/gui/Button.h"
#include "services/GameHelper.h"
#include "services/RateStars.h"

void PopupRateCtl::Awake() {
    Handle<PopupRateCtl> self(this);
    // Buttons left unset are skipped, and the handle is checked again at each tap.
    auto bind = [&](const Handle<Button>& b, auto action) {
        if (Button* button = b.get())
            button->onClick.AddListener([self, action] {
                if (PopupRateCtl* p = self.get()) action(*p);
            });
    };
    const Handle<Button>* starButtons[] = {&star1, &star2, &star3, &star4, &star5};
    for (int i = 0; i < 5; ++i) bind(*starButtons[i], [i](PopupRateCtl& p) { p.onclickStar(i + 1); });
    bind(Rate, [](PopupRateCtl& p) { p.onClickRate(); });
    bind(Close, [](PopupRateCtl& p) { p.onClose(); });
}

void PopupRateCtl::OnEnable() {
    countStar = 0;
    ShowRateStars(stars, countStar);
}

void PopupRateCtl::onclickStar(int count) {
    countStar = count;
    ShowRateStars(stars, countStar);
}

void PopupRateCtl::onClickRate() {
    // Counts of 4 and 5 reach rate(); lower ones, 0 included, only store the flag and close.
    if (countStar > 3)
        if (GameHelper* device = GameHelper::Instance()) device->rate();
    PlayerPrefsUtil::SetIsShowRate(1);
    gameObject->SetActive(false);
}

void PopupRateCtl::onClose() {
    gameObject->SetActive(false);
}
