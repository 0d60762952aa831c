/*
 * Turns a wheel segment into its reward and shows it. Show does the paying: it puts up the
 * picture, banks the money, reports the mission and logs the event. OnGetIt, the collect button's
 * handler, only plays the closing ad and sound and ends in Hide. The wheel at the end shares just
 * the picture switch, ShowPicture.
 */
#include "ui/spin/PopupSpin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/gui/Text.h"
#include "engine/tween/TweenFactories.h"
#include "publisher/MRXSDKManager.h"
#include "publisher/StaticStringConst.h"
#include "ui/menu/UIController.h"
#include "ui/missions/MissionController.h"
#include "ui/settings/AudioManager.h"
#include "ui/spin/SpinNames.h"
#include "ui/spin/SpinPrizes.h"

namespace {

// Leaves only images[segment] active, so the list must be in segment order. A segment of -1
// matches no index and also hides the parent they share; an empty list changes nothing.
void ShowPicture(const std::vector<GameObject*>& images, int segment) {
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i]) images[i]->SetActive(static_cast<int>(i) == segment);
    if (!images.empty() && images[0] && images[0]->transform()->parent())
        images[0]->transform()->parent()->gameObject->SetActive(segment >= 0);
}

}  // namespace

// Call it once per spin, as each call pays again. Pass 0 to 7: At wraps other numbers round,
// ShowPicture does not.
void PopupSpin::Show(int segment) {
    m_Segment = segment;
    m_Collecting = false;
    gameObject->SetActive(true);
    ShowPicture(images, segment);
    const SpinPrizes::Prize& prize = SpinPrizes::At(segment);
    if (prize.money > 0)
        if (UIController* ui = UIController::Instance()) ui->UpdateMoneyTotal(prize.money, true);
    if (MissionController* missions = MissionController::Instance())
        missions->VerifyObjForMission(prize.mission, true);
    if (MRXSDKManager* sdk = MRXSDKManager::Instance()) sdk->LogEvent(SpinNames::kLuckEnd);
    // A little pop as it opens.
    transform->SetLocalScale(Vector3::one() * 0.6f);
    // OutBack runs a little past full size before it settles at 1.
    DOScale(transform, 1, 0.35f).SetEase(Ease::OutBack);
}

void PopupSpin::OnGetIt() {
    if (m_Collecting || !gameObject->activeSelf()) return;
    // Stays set until done runs Hide, so a second tap, or the back key, during the ad starts
    // nothing new.
    m_Collecting = true;
    // The popup may be destroyed before the ad ends; the handle then gives null and only the sound
    // plays.
    Handle<PopupSpin> self(this);
    auto done = [self] {
        AudioManager::Instance()->PlayOneShot(SpinNames::kSoundConnectAllies, 1);
        if (PopupSpin* p = self.get()) p->Hide();
    };
    if (MRXSDKManager* sdk = MRXSDKManager::Instance())
        sdk->PlayInterstitialAd(StaticStringConst::IV_Spin_Succ, done, IVADType::IV2);
    else
        done();
}

void PopupSpin::Hide() {
    m_Collecting = false;
    ShowPicture(images, -1);
    gameObject->SetActive(false);
}

void Spin::StartSpin() {
    if (m_Spinning) return;
    m_Spinning = true;
    const float r = Random::Range(spinDuration * 600, spinDuration * 600 + 360);
    Handle<Spin> self(this);
    DOLocalRotate(transform, {0, 0, -r}, spinDuration, RotateMode::FastBeyond360)
        .SetEase(Ease::OutQuart)
        .OnComplete([self] {
            Spin* s = self.get();
            if (!s) return;
            s->m_Spinning = false;
            float a = s->transform->localEulerAngles().z;
            a = a - 360 * std::floor(a / 360);
            if (s->popup) {
                // The same picture, without the prize's banking, missions or events.
                s->popup->gameObject->SetActive(true);
                ShowPicture(s->popup->images, SpinPrizes::SegmentAt(a));
            }
        });
}
