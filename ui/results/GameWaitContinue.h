#pragma once
// The panel after a lost level: a six-second offer to continue the run for a rewarded ad, or
// "no thanks", which asks for an interstitial and rebuilds the same level.
// The scene must set: btnNoThask, btnWatchAd, txtLevel, txtStatus, txtTimeCountDown,
// filAmountTimeDown (a filled image). m_nativeAd_left is optional. Buttons are wired in Awake.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

class Button;
class Image;
class RectTransform;
class Text;

class GameWaitContinue : public Component {
public:
    static constexpr float kOfferSeconds = 6.0f;

    Button* btnNoThask = nullptr;
    Button* btnWatchAd = nullptr;
    Text* txtLevel = nullptr;
    Text* txtStatus = nullptr;
    Text* txtTimeCountDown = nullptr;
    Image* filAmountTimeDown = nullptr;
    RectTransform* m_nativeAd_left = nullptr;
    bool isShowAds = false;
    bool canClickAds = true;
    float timeDown = kOfferSeconds;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void OnClickWatchAds();
    void OnClickNoThanks();

private:
    Routine CountDown();
    // The offer is over: the watch-ad button is greyed out.
    void CloseOffer();
    void ShowWatchAdLive(bool live);
    void OnContinueReward();
    void OnAdNotGranted();
    void RestartLevel();

    bool m_Leaving = false;  // continue or no-thanks under way
    bool m_TimeUp = false;   // the countdown reached 0
    Color m_WatchAdColor;    // the watch-ad button's own colour, greyed while the offer is over
};
