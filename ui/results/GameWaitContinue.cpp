/*
 * Runs the timed offer after a lost level: watch an ad and play on, or decline and restart.
 * OnEnable resets the state and starts CountDown, which closes the offer at zero unless an ad has
 * been requested. A granted reward goes to OnContinueReward, a refused one to OnAdNotGranted, and
 * declining goes through up to two ads to RestartLevel. canClickAds says the offer is open,
 * isShowAds that an ad is awaited, m_TimeUp that the time ran out, and m_Leaving that a way out
 * has been taken.
 */
#include "ui/results/GameWaitContinue.h"

#include <fmt/format.h>

#include "data/GameRes.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/level/LoadMap.h"
#include "publisher/MRXSDKManager.h"
#include "publisher/MRXUtils.h"
#include "publisher/PublisherKeys.h"
#include "publisher/StaticStringConst.h"
#include "services/AdsHelper.h"
#include "services/FIRhelper.h"
#include "ui/menu/UIController.h"
#include "ui/results/ResultsNames.h"

namespace {

constexpr const char* kLost = StaticStringConst::failedTextCn;

bool IsTroll() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->isTrollMode;
}

void HideNative() {
    if (MRXSDKManager* sdk = MRXSDKManager::Instance()) sdk->HideNative();
}

}  // namespace

void GameWaitContinue::Awake() {
    // Keeps the button's own colour before ShowWatchAdLive can grey it; OnEnable writes it back,
    // so this must run first.
    if (btnWatchAd)
        if (auto* img = btnWatchAd->GetComponent<Image>()) m_WatchAdColor = img->color;
    Handle<GameWaitContinue> self(this);
    if (btnWatchAd)
        btnWatchAd->onClick.AddListener([self] {
            if (GameWaitContinue* g = self.get()) g->OnClickWatchAds();
        });
    if (btnNoThask)
        btnNoThask->onClick.AddListener([self] {
            if (GameWaitContinue* g = self.get()) g->OnClickNoThanks();
        });
}

void GameWaitContinue::OnEnable() {
    timeDown = kOfferSeconds;
    isShowAds = false;
    canClickAds = true;
    m_Leaving = false;
    m_TimeUp = false;
    ShowWatchAdLive(true);
    // A countdown left over from an earlier showing would close the new offer too early.
    StopAllCoroutines();
    StartCoroutine(CountDown());
    if (filAmountTimeDown) filAmountTimeDown->SetFillAmount(1);

    const bool troll = IsTroll();
    // A lost level leaves the counter where it is, so nothing is subtracted here, unlike on the
    // won-level panel.
    const int level = troll ? GameRes::LevelTroll() : GameRes::Level();
    if (txtLevel)
        txtLevel->text =
            fmt::format("{}{}{}", StaticStringConst::level01TextCn, level, StaticStringConst::level02TextCn);
    if (txtStatus) txtStatus->text = kLost;

    MRXSDKManager* sdk = MRXSDKManager::Instance();
    if (!sdk) return;
    if (m_nativeAd_left) sdk->ShowNative(m_nativeAd_left, "NA_LevelFailed", nullptr);
    const std::string name = fmt::format("{}{}", troll ? "hard_" : "normal_", level);
    sdk->NotifyGameEnd(name, false);
    LoadMap::hasEnterLevel().erase(name);
    // Shares its stored flag with the won-level panel, so the review is asked for after level 2 is
    // won or lost, whichever comes first.
    if (MRXUtils::GetPlayerPrefsIntByKey(PrefKeys::kHasShowReview, 0) == 0 && !troll && level == 2) {
        sdk->Review();
        MRXUtils::SavePlayerPrefsIntByKeyValue(PrefKeys::kHasShowReview, 1);
    }
}

Routine GameWaitContinue::CountDown() {
    if (txtTimeCountDown) txtTimeCountDown->text = fmt::format("{}", static_cast<int>(kOfferSeconds));
    // The full number is written at once, then one less after each second. Only the step to 0 goes
    // on to end the offer.
    for (int shown = static_cast<int>(kOfferSeconds) - 1; shown >= 0; --shown) {
        co_await WaitForSeconds{1};
        if (txtTimeCountDown) txtTimeCountDown->text = std::to_string(shown);
        if (shown > 0) continue;
        m_TimeUp = true;
        // A requested ad keeps the offer open until it reports.
        if (!isShowAds) CloseOffer();
    }
}

// Closes only the ad offer. The decline button still works, since OnClickNoThanks looks at
// m_Leaving alone.
void GameWaitContinue::CloseOffer() {
    canClickAds = false;
    if (txtStatus) txtStatus->text = kLost;
    ShowWatchAdLive(false);
}

void GameWaitContinue::ShowWatchAdLive(bool live) {
    if (!btnWatchAd) return;
    btnWatchAd->interactable = live;
    if (auto* img = btnWatchAd->GetComponent<Image>())
        img->color = live ? m_WatchAdColor : Color{0.4f, 0.42f, 0.46f, 1};
    for (Text* label : btnWatchAd->gameObject->GetComponentsInChildren<Text>(true))
        label->color.a = live ? 1.0f : 0.5f;
}

void GameWaitContinue::Update() {
    // The ring stands still once the offer is closed, but keeps running while an ad is awaited.
    if (!canClickAds) return;
    timeDown -= Time::deltaTime();
    // The factor 0.2 makes 5 s a full ring; it has to change together with kOfferSeconds.
    if (filAmountTimeDown) filAmountTimeDown->SetFillAmount(timeDown * 0.2f);
}

void GameWaitContinue::OnClickWatchAds() {
    if (!canClickAds || m_Leaving) return;
    AdsHelper* ads = AdsHelper::Instance();
    if (!ads) return;
    // Set before the request, because a callback may run before showGift returns and
    // OnAdNotGranted ignores reports while this is false.
    isShowAds = true;
    Handle<GameWaitContinue> self(this);
    ads->showGift(
        GameRes::Level(), "click_wath_ads_continue",
        [self](AD_State state) {
            GameWaitContinue* g = self.get();
            if (g && state == AD_State::AD_REWARD_OK) g->OnContinueReward();
        },
        [self] {
            if (GameWaitContinue* g = self.get()) g->OnAdNotGranted();
        });
}

void GameWaitContinue::OnAdNotGranted() {
    if (m_Leaving || !gameObject->activeInHierarchy() || !isShowAds) return;
    // Refused, or it did not show: the offer runs its time out as if none was asked, and an
    // offer whose time is up closes now.
    isShowAds = false;
    if (m_TimeUp) CloseOffer();
}

void GameWaitContinue::OnContinueReward() {
    // A reward after the panel has gone (the level was rebuilt meanwhile) revives nothing.
    if (m_Leaving || !gameObject->activeInHierarchy()) return;
    // From here on a press on decline or a second reward does nothing.
    m_Leaving = true;
    if (AdsHelper* ads = AdsHelper::Instance()) ads->loadGift4ThisTurn(GameRes::Level(), nullptr);
    if (GameManager* gm = GameManager::Instance()) gm->GameContinue();
    if (UIController* ui = UIController::Instance())
        ui->SetLoseGame(false);
    else
        gameObject->SetActive(false);
}

void GameWaitContinue::OnClickNoThanks() {
    if (m_Leaving) return;
    // Blocks a second press, and also a late ad reward, which would otherwise revive a run that is
    // about to restart.
    m_Leaving = true;
    Handle<GameWaitContinue> self(this);
    auto afterInterstitial = [self] {
        GameWaitContinue* g = self.get();
        if (!g) return;
        bool shown = false;
        // If this ad shows, its close or failure report restarts the level. If there is no ad
        // service or nothing was shown, the restart follows at once.
        if (AdsHelper* ads = AdsHelper::Instance())
            shown =
                ads->showFull(false, GameRes::Level(), false, false, "continue_game_completed", true, true,
                              [self](AD_State state) {
                                  GameWaitContinue* g2 = self.get();
                                  if (g2 && (state == AD_State::AD_CLOSE || state == AD_State::AD_SHOW_FAIL))
                                      g2->RestartLevel();
                              });
        if (!shown) g->RestartLevel();
        HideNative();
    };
    if (MRXSDKManager* sdk = MRXSDKManager::Instance())
        sdk->PlayInterstitialAd(StaticStringConst::IV_Level_Fail, afterInterstitial, IVADType::IV1);
    else
        afterInterstitial();
}

void GameWaitContinue::RestartLevel() {
    // An ad report that comes after the panel has been hidden restarts nothing.
    if (!gameObject->activeInHierarchy()) return;
    if (GameManager* gm = GameManager::Instance()) gm->Restart();
    FIRhelper::logEvent(ResultsNames::kClickBtnNoContinue);
    if (UIController* ui = UIController::Instance())
        ui->SetLoseGame(false);
    else
        gameObject->SetActive(false);
}
