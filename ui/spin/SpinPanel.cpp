/*
 * Runs the wheel from button to prize. Refresh reads the stored count and shows either the free
 * button or the ad button. Both lead to Spin, the ad one only after its reward, and when the turn
 * ends OnSpinEnd reads the prize from the wheel's angle, opens the popup, lowers the count and
 * calls Refresh again. _isSpinning spans the whole turn and blocks a second spin, an ad and
 * closing.
 */
#include "ui/spin/SpinPanel.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>

#include "data/GameRes.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/gui/Text.h"
#include "engine/log/Debug.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenFactories.h"
#include "publisher/MRXSDKManager.h"
#include "services/AdsHelper.h"
#include "services/FIRhelper.h"
#include "services/SdkUtil.h"
#include "ui/menu/UIController.h"
#include "ui/settings/AudioManager.h"
#include "ui/spin/PopupSpin.h"
#include "ui/spin/SpinNames.h"
#include "ui/spin/SpinPrizes.h"

namespace {

SpinPanel* g_instance = nullptr;

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Reads the stored count, so call it after the count is written.
void UpdateBadge() {
    if (UIController* ui = UIController::Instance())
        Show(ui->iconNotifySpin, PlayerPrefsUtil::CountXnSpin() > 0);
}

}  // namespace

SpinPanel* SpinPanel::Instance() {
    return g_instance;
}

void SpinPanel::Awake() {
    g_instance = this;
}

void SpinPanel::OnDestroy() {
    // Clears the pointer only if it is still this panel's, so a newer panel that has taken its
    // place stays registered.
    if (g_instance == this) g_instance = nullptr;
}

// Whole seconds are rounded down: at 23:59:30.250 local time 29750 ms are left, shown as
// "00:00:29". Exactly at midnight it gives "24:00:00".
std::string SpinPanel::TimeToMidnight(int64_t nowMillis) {
    std::time_t secs = static_cast<std::time_t>(nowMillis / 1000);
    std::tm t{};
    localtime_r(&secs, &t);
    const int64_t ofDay = t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
    int64_t left = (86400 - ofDay) * 1000 - nowMillis % 1000;
    // A leap second (tm_sec 60) can bring the sum just below zero.
    if (left < 0) left = 0;
    const int64_t s = left / 1000;
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

void SpinPanel::OnEnable() {
    Refresh();
}

void SpinPanel::Refresh() {
    // A new day since the last visit brings the free spin back here too, not only at the next
    // start of the game (the game may have stayed open over midnight).
    const int today = SdkUtil::TodayKey();
    // The comparison must come before SetDaySpin below, or a new day would never be noticed. The
    // refill sets the count rather than adding to it, so unused spins, or a count below 0, do not
    // carry over.
    if (PlayerPrefsUtil::DaySpin() < today) {
        PlayerPrefsUtil::SetCountXnSpin(UIController::freeSpinCount);
        UpdateBadge();
    }
    PlayerPrefsUtil::SetDaySpin(today);
    const int count = PlayerPrefsUtil::CountXnSpin();
    Show(m_BtnAdsSpin, count <= 0);
    Show(m_BtnFreeSpin, count > 0);
    if (count > 0 && m_FreeSpinTxt) m_FreeSpinTxt->text = "x" + std::to_string(count);
    if (count <= 0 && m_TimeFreeSpinTxt) m_TimeFreeSpinTxt->text = TimeToMidnight(Clock::NowMillis());
}

void SpinPanel::Update() {
    // Only the ad button has a countdown, so the clock is left alone while the free one shows.
    if (!m_BtnAdsSpin || !m_BtnAdsSpin->activeSelf()) return;
    // Midnight: the day's free spin is back.
    if (SdkUtil::TodayKey() > PlayerPrefsUtil::DaySpin()) {
        Refresh();
        return;
    }
    if (m_TimeFreeSpinTxt) m_TimeFreeSpinTxt->text = TimeToMidnight(Clock::NowMillis());
}

// Does not look at the count itself: the free button is shown only while spins are left, and
// OnAdsSpin calls this after the reward.
void SpinPanel::Spin() {
    if (_isSpinning || !m_Spin) return;
    AudioManager::Instance()->PlayOneShot(SpinNames::kSoundConnectAllies, 1);
    AudioManager::Instance()->PlayOneShot(SpinNames::kSoundSpinning, 1);
    _isSpinning = true;
    // With spinDuration 4 this is 2400 to 2760 degrees, about 6.7 to 7.7 turns. The spread is one
    // full circle, so the wheel can stop at any angle.
    const float r = Random::Range(randomRotateAngle(), randomRotateAngle() + 360);
    // All the way round to -r: several turns that slow down, ending on the same angle the
    // shortest way would.
    Handle<SpinPanel> self(this);
    m_Turn = DOLocalRotate(m_Spin, {0, 0, -r}, spinDuration, RotateMode::FastBeyond360)
                 .SetEase(Ease::OutQuart)
                 .OnComplete([self] {
                     if (SpinPanel* p = self.get()) p->OnSpinEnd();
                 });
    if (MRXSDKManager* sdk = MRXSDKManager::Instance()) sdk->LogEvent(SpinNames::kLuckStart);
}

void SpinPanel::OnSpinEnd() {
    float a = m_Spin->localEulerAngles().z;
    // Brings the angle into 0 to 360 for SegmentAt, so -340 becomes 20.
    a = a - 360 * std::floor(a / 360);
    const int segment = SpinPrizes::SegmentAt(a);
    _isSpinning = false;
    if (popupSpin) popupSpin->Show(segment);
    // Ad spins are counted too: one made at 0 stores -1, which Refresh treats like 0. The write
    // comes before UpdateBadge and Refresh because both read the stored count.
    PlayerPrefsUtil::SetCountXnSpin(PlayerPrefsUtil::CountXnSpin() - 1);
    UpdateBadge();
    Refresh();
}

void SpinPanel::OnAdsSpin() {
    // An ad watched while the wheel still turns would buy nothing.
    if (_isSpinning) return;
    Debug::Log("OnAdsSpin reward --- 00");
    AdsHelper* ads = AdsHelper::Instance();
    if (!ads) return;
    Handle<SpinPanel> self(this);
    ads->showGift(GameRes::Level(), SpinNames::kAdSpin, [self](AD_State state) {
        Debug::Log("OnAdsSpin reward --- 01");
        // Any other outcome of the ad ends here, without a spin or an event.
        if (state != AD_State::AD_REWARD_OK) return;
        Debug::Log("OnAdsSpin reward --- 02");
        FIRhelper::logEvent(SpinNames::kOnAdSpin);
        if (SpinPanel* p = self.get()) p->Spin();
    });
}

// True lets the panel close. With the prize up it starts the collecting and still answers false,
// so closing takes another call once the popup is hidden.
bool SpinPanel::TryClose() {
    if (_isSpinning) return false;
    // The back key over the prize: the prize is collected as its button would.
    if (popupSpin && popupSpin->gameObject->activeSelf()) {
        popupSpin->OnGetIt();
        return false;
    }
    return true;
}
