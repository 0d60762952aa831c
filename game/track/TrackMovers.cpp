/*
 * Moves road pieces with tweens; the switch, the flag and the bobbing object also go back to their
 * start pose when enabled, so they can be used again. The flag can start a full-screen ad as well,
 * with game time stopped while it is up.
 */
#include "game/track/TrackMovers.h"

#include "data/GameRes.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenFactories.h"
#include "services/AdsHelper.h"
#include "services/SDKManager.h"
#include "ui/settings/AudioManager.h"

// --- SwitchRoad ---

void SwitchRoad::Awake() {
    if (m_SwitchRoad) m_SwitchStart = m_SwitchRoad->localPosition();
    if (m_Wall) m_WallStart = m_Wall->localPosition();
    m_Stored = true;
}

void SwitchRoad::OnEnable() {
    if (!m_Stored) return;
    if (m_SwitchRoad) {
        // A tween still running would write over the restored position, so it is killed first.
        DOTween::Kill(m_SwitchRoad);
        m_SwitchRoad->SetLocalPosition(m_SwitchStart);
    }
    if (m_Wall) {
        DOTween::Kill(m_Wall);
        m_Wall->SetLocalPosition(m_WallStart);
    }
}

void SwitchRoad::TurnOfWall() {
    AudioManager::Instance()->PlayOneShot("Button", 1);
    if (m_SwitchRoad) DOLocalMove(m_SwitchRoad, {0, -0.2f, 0}, 0.1f);
    // The drop is 2.5 times the wall's local height: with local and world y both 2, it ends at
    // world y -3.
    if (m_Wall) DOMoveY(m_Wall, m_Wall->position().y - 2.5f * m_Wall->localPosition().y, 1);
}

// --- Flag ---

void Flag::OnEnable() {
    Transform* pole = m_FlagPole ? m_FlagPole : transform;
    DOTween::Kill(pole);
    pole->SetLocalEulerAngles({0, 0, 90});
    m_isShow = false;
}

void Flag::ShowAds() {
    Transform* pole = m_FlagPole ? m_FlagPole : transform;
    DOLocalRotate(pole, {0, 0, 0}, 0.3f);
    if (m_isShow) return;
    // Set before the ad check, so a refused ad is not asked for again until the flag is next
    // enabled.
    m_isShow = true;
    int level = GameRes::Level();
    AdsHelper* ads = AdsHelper::Instance();
    if (!ads || !ads->checkFullWillShow(false, level, true, true, true)) return;
    if (SDKManager* sdk = SDKManager::Instance())
        if (GameObject* overlay = sdk->PopupShowFirstAds.get()) overlay->SetActive(true);
    StartCoroutine(ShowAdsLater(level));
}

Routine Flag::ShowAdsLater(int level) {
    // The overlay raised in ShowAds is up during this wait, before the ad is requested.
    co_await WaitForSeconds{0.25f};
    AdsHelper* ads = AdsHelper::Instance();
    bool shown = ads && ads->showFull(false, level, true, true, "ShowOnRoad", true, true, [](AD_State state) {
        if (state == AD_State::AD_CLOSE || state == AD_State::AD_SHOW_FAIL) Time::SetTimeScale(1);
    });
    Time::SetTimeScale(shown ? 0 : 1);
    // No ad came up, so the overlay is taken down here.
    if (!shown)
        if (SDKManager* sdk = SDKManager::Instance())
            if (GameObject* overlay = sdk->PopupShowFirstAds.get()) overlay->SetActive(false);
}

// --- ObjectUpDown ---

void ObjectUpDown::Awake() {
    originalPos = transform->localPosition();
}

void ObjectUpDown::OnEnable() {
    m_Tween.Kill();
    transform->SetLocalPosition(originalPos);
    move = false;
    StartCoroutine(Bob());
}

void ObjectUpDown::OnDisable() {
    m_Tween.Kill();
}

Routine ObjectUpDown::Bob() {
    for (;;) {
        co_await WaitForSeconds{m_TimeDelay};
        move = !move;
        // Both targets are measured from the stored start, so repeated moves cannot drift: one
        // unit down, then back to the start.
        posTarget = originalPos + Vector3{0, move ? -1.0f : 0.0f, 0};
        m_Tween.Kill();
        m_Tween = DOLocalMove(transform, posTarget, 0.5f);
    }
}

// --- BaseRotation ---

void BaseRotation::Start() {
    // SwitchRotate may have been called before Start; its spin is then left running.
    if (m_Started) return;
    SwitchRotate(m_Period);
}

void BaseRotation::SwitchRotate(float timePerRound) {
    m_Started = true;
    // A zero or negative period falls back to 2.5 seconds a turn.
    m_Period = timePerRound > 0 ? timePerRound : 2.5f;
    if (!pivotRotate) pivotRotate = transform;
    tween.Kill();
    // A relative full turn ends in the pose it began from, so with linear easing each restart
    // passes without a jump.
    tween = DOLocalRotate(pivotRotate, {0, 0, -360}, m_Period, RotateMode::LocalAxisAdd)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart);
}
