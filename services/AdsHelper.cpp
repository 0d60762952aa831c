/*
 * Decides when the developer layer may show ads and passes rewarded ads on to the publisher
 * facade. Awake loads the configuration and the first launch time, Start brings in the stored
 * daily budgets, and InitWait replays a banner request that came too early. showFull runs through
 * its gates in order, ending in checkShowFull, yet answers false on every path. The no-ads window
 * stops interstitials and the banner, while showGift does not look at it. Methods that spend or
 * reset a budget write both the field and the settings store.
 */
#include "services/AdsHelper.h"

#include <fmt/format.h>

#include <sstream>
#include <vector>

#include "data/GameRes.h"
#include "data/PrefsKeys.h"
#include "engine/core/DeviceNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "publisher/EventNames.h"
#include "publisher/MRXSDKManager.h"
#include "publisher/MirraAdManager.h"
#include "services/FIRhelper.h"
#include "services/GameHelper.h"
#include "services/ImageLoader.h"
#include "services/SDKManager.h"
#include "services/SdkUtil.h"

using namespace PrefKeys;

namespace {

constexpr int64_t kAdShowingTimeoutMs = 30000;
constexpr int64_t kSplashGapMs = 5000;
constexpr int kNoAdsWindowMinutes = 240;
constexpr float kInitWaitSeconds = 7.0f;

int64_t Now() {
    return SdkUtil::systemCurrentMiliseconds();
}

}  // namespace

void AdsHelper::Awake() {
    if (!ClaimInstance(this)) return;  // the first instance stays in place
    m_isInstance = true;
    // The no-ads window is the player's ad removal for the engine-side ad manager too.
    MirraAdManager::adsRemovedQuery = [] { return isNoAdsWindowOpen(); };
    // The loaded configuration is also kept under "default", the entry configWithRegion falls back
    // to for a country without its own.
    ObjectAdsCf def;
    def.LoadFromStore();
    adsConfigAllRegion["default"] = def;
    currConfig = def;
    typeBnShowing = -1;
    isAdsShowing = false;
    isWaitShowBanner = false;
    isInitSuc = false;
    int stored = PlayerPrefs::GetInt(kTimeOpenGame.name, kTimeOpenGame.def);
    // A negative stored value means no launch was recorded yet, so this one becomes the first.
    if (stored < 0) {
        timeOpenGame = Now();
        PlayerPrefs::SetInt(kTimeOpenGame.name, static_cast<int>(timeOpenGame / 1000));
    } else {
        // The store holds whole seconds and the field milliseconds, so up to 999 ms are lost:
        // 1700000123456 comes back as 1700000123000.
        timeOpenGame = static_cast<int64_t>(stored) * 1000;
    }
    // Full budgets stand in until Start reads the stored counts.
    countFullShowOfDay = currConfig.fullTotalOfday;
    countGiftShowOfDay = currConfig.giftTotalOfday;
}

void AdsHelper::Start() {
    // A second instance that lost the claim in Awake must not start the wait or touch the budgets.
    if (!m_isInstance) return;
    countFullShowOfDay = PlayerPrefs::GetInt(kAdsCountShowFull, currConfig.fullTotalOfday);
    countGiftShowOfDay = PlayerPrefs::GetInt(kAdsCountShowGift, currConfig.giftTotalOfday);
    SDKManager* sdk = SDKManager::HasInstance() ? SDKManager::Instance() : nullptr;
    // Runs after the stored counts are read, so on a new day the totals replace what was left from
    // the day before.
    if (sdk && sdk->flagNewDay) resetDailyBudgets();
    StartCoroutine(InitWait());
    if (Button* own = myBanner.get()) showMyBanner(own);
}

Routine AdsHelper::InitWait() {
    co_await WaitForSeconds{kInitWaitSeconds};
    isInitSuc = true;
    // Repeats the last accepted request with its saved arguments. isInitSuc is already true here,
    // so showBanner clears the waiting flag instead of setting it again.
    if (isWaitShowBanner) showBanner(bnLocation, bnOrien, bannerWidth, dxCenter);
}

void AdsHelper::resetDailyBudgets() {
    countFullShowOfDay = currConfig.fullTotalOfday;
    countGiftShowOfDay = currConfig.giftTotalOfday;
    PlayerPrefs::SetInt(kAdsCountShowFull, countFullShowOfDay);
    PlayerPrefs::SetInt(kAdsCountShowGift, countGiftShowOfDay);
}

// Counts in whole minutes with the limit included: a start at minute 1000 keeps the window open
// through minute 1240 and closes it at 1241.
bool AdsHelper::isNoAdsWindowOpen() {
    int64_t nowMinutes = Now() / 60000;
    return nowMinutes - PlayerPrefs::GetInt(kTimeStartNoAds.name, kTimeStartNoAds.def) <= kNoAdsWindowMinutes;
}

void AdsHelper::setStartTimeNoAds() {
    PlayerPrefs::SetInt(kTimeStartNoAds.name, static_cast<int>(Now() / 60000));
}

// The outcome arrives through the callbacks alone; the return value is false whether or not an ad
// was requested. Without a publisher manager neither callback runs.
bool AdsHelper::showGift(int lv, const std::string& showWhere, AdCallBack cb,
                         std::function<void()> notGranted) {
    SdkUtil::logd(fmt::format("showGift lv={} where={}", lv, showWhere));
    MRXSDKManager* sdk = MRXSDKManager::Instance();
    if (!sdk) return false;
    // A refused reward calls cb never: callers that need that outcome pass notGranted.
    sdk->PlayRewardAd(
        showWhere,
        [cb, notGranted](bool isReward) {
            if (isReward && cb) cb(AD_State::AD_REWARD_OK);
            if (!isReward && notGranted) notGranted();
        },
        notGranted);
    return false;
}

// The order of the checks decides the answer: a level below the start gives 0 even when the budget
// is spent, and a spent budget gives -1 even when the last ad was too recent. A splash request
// skips level, budget and configured gap, and needs only more than 5000 ms since tFullShow.
int AdsHelper::checkShowFull(bool isSplash, int level) const {
    const int64_t now = Now();
    if (isSplash) return now - tFullShow > kSplashGapMs ? 1 : 0;
    if (level < currConfig.fullLevelStart || now - timeOpenGame < currConfig.fullTimeStart) return 0;
    if (countFullShowOfDay <= 0) return -1;
    if (now - tFullShow < currConfig.fullDeltatime) return 2;
    return 1;
}

int AdsHelper::checkShowGift() const {
    if (countGiftShowOfDay <= 0) return -1;
    if (Now() - tGiftShow < currConfig.giftDeltatime) return 2;
    return 1;
}

bool AdsHelper::showFull(bool isSplash, int level, bool isShowOnPlaying, bool /*isExcluse*/,
                         const std::string& showWhere, bool /*isShowLoad*/, bool ischecknumover,
                         AdCallBack cb) {
    if (isNoAdsWindowOpen()) return false;
    if (isShowOnPlaying && currConfig.fullShowPlaying != 1) return false;
    if (isAdsShowing) {
        // A showing flag left set blocks requests only until 30 seconds after
        // tShowAdsCheckContinue; then it is taken as stale and cleared.
        if (Now() - tShowAdsCheckContinue < kAdShowingTimeoutMs) return false;
        isAdsShowing = false;
    }
    if (!isSplash && ischecknumover) {
        // The counter grows only for calls that passed the gates above. It starts at 100, so with
        // a spacing of 3 the first call already passes.
        deltaloverCountFull += 1;
        if (deltaloverCountFull < numoverForLevel(level)) return false;
    }
    int state = checkShowFull(isSplash, level);
    if (state == 1) {
        FIRhelper::logEvent(EventNames::kShowAdsFullCall);
        if (showWhere == "OpenAds") FIRhelper::logEvent(EventNames::kShowAdsFullOpenCall);
        cbFullShow = std::move(cb);
        levelCurr4Full = level;
        isAdsShowing = false;
        if (DeviceNetwork::internetReachability() == NetworkReachability::NotReachable)
            FIRhelper::logEvent(EventNames::kShowAdsFullFailNotCon);
        // This layer shows no interstitial: the held callback is dropped unanswered.
        cbFullShow = nullptr;
        loadFull4ThisTurn(isSplash, level, ischecknumover);
    } else if (state == 2) {
        // Too soon to show, but the load request is still made, without a callback.
        loadFull4ThisTurn(isSplash, level, ischecknumover);
    }
    return false;
}

// The same rules without counting; as this layer never shows an interstitial the answer is always no.
bool AdsHelper::checkFullWillShow(bool, int, bool, bool, bool) {
    return false;
}

// Applies looser rules than showFull, so that a load can come before the show. It drops the
// previously held callback first, even when the new request is then refused.
void AdsHelper::loadFull4ThisTurn(bool isSplash, int level, bool ischecknumover, AdCallBack cb) {
    cbFullLoad = nullptr;
    const int64_t now = Now();
    // The +1 stands for the step the next showFull will add: with a spacing of 3, a count of 2 is
    // enough here. Doubling the elapsed time halves the wait: with fullTimeStart at 60000, loading
    // is allowed from 30000 ms after the first launch.
    bool refused = isNoAdsWindowOpen() ||
                   (!isSplash && ischecknumover && deltaloverCountFull + 1 < numoverForLevel(level)) ||
                   !(isSplash || (level >= currConfig.fullLevelStart &&
                                  2 * (now - timeOpenGame) >= currConfig.fullTimeStart)) ||
                   countFullShowOfDay <= 0;
    if (refused) {
        if (cb) cb(AD_State::AD_LOAD_FAIL);
        return;
    }
    // Nothing is loaded here and the held callback is never answered.
    cbFullLoad = std::move(cb);
}

void AdsHelper::loadGift4ThisTurn(int, AdCallBack) {}

void AdsHelper::SetBannerVisible(bool visible) {
    // The handle gives null when the panel is gone, and the call then does nothing.
    if (GameObject* go = ImgBgBanner.get()) go->SetActive(visible);
}

// A request refused by the window or the system version hides the panel and returns before any
// field changes, so the earlier placement stays saved. A width of zero or less also hides the
// panel, but the request is saved and counts as shown.
void AdsHelper::showBanner(AD_BANNER_POS location, App_Open_ad_Orien orien, float width, float dx) {
    if (isNoAdsWindowOpen()) {
        SetBannerVisible(false);
        return;
    }
    if (SdkUtil::getAndroidBuildVersion() <
        PlayerPrefs::GetInt(kAndroidBuildVerShowBanner.name, kAndroidBuildVerShowBanner.def)) {
        SetBannerVisible(false);
        return;
    }
    if (width <= 0) {
        SetBannerVisible(false);
    } else {
        SetBannerVisible(true);
        GameObject* go = ImgBgBanner.get();
        RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
        if (rt) {
            const float dpi = Screen::dpi();
            // Turns density-independent units (160 to the inch) into pixels, adds a small margin
            // and takes half as a share of the screen width. At 320 dpi, width 320 and a 1280
            // pixel screen: 640 + 4 = 644, divided by 2560 is about 0.25, so the band spans about
            // 0.25 to 0.75.
            const float w = (dpi * width / 160.0f + 4.0f) / (2.0f * static_cast<float>(Screen::width()));
            const float h = (dpi * 50.0f / 160.0f + 2.0f) / static_cast<float>(Screen::height());
            if (location == AD_BANNER_POS::BOTTOM)
                rt->SetAnchors({0.5f - w, 0.0f}, {0.5f + w, h});
            else
                rt->SetAnchors({0.5f - w, 1.0f - h}, {0.5f + w, 1.0f});
            // With no extra size and no offset, the panel fills exactly the area between its
            // anchors.
            rt->SetSizeDelta({0, 0});
            rt->SetAnchoredPosition({0, 0});
        }
    }
    bnLocation = location;
    bnOrien = orien;
    bannerWidth = width;
    dxCenter = dx;
    isShowBanner = true;
    // Before InitWait has finished the request is marked for replay; afterwards nothing is left
    // waiting.
    isWaitShowBanner = !isInitSuc;
}

void AdsHelper::hideBanner(int) {
    SetBannerVisible(false);
    isShowBanner = false;
    // Also cancels a replay that is still due, or InitWait would bring the hidden banner back.
    isWaitShowBanner = false;
}

void AdsHelper::showNative(const Rect& rect) {
    nativeRect = rect;
    isShowNatie = true;
}

void AdsHelper::hideNative() {
    isShowNatie = false;
}

int AdsHelper::isShowOpenAds(bool isShowFirst) const {
    // The fallback is -1, so without a stored value the answer is 0 and no app-open ad is due.
    const int showat = PlayerPrefs::GetInt(kCfOpenAdShowAt.name, -1);
    const int countPlay = PlayerPrefs::GetInt(kCountPlay.name, kCountPlay.def);
    const int levelShow = PlayerPrefs::GetInt(kCfOpenAdLevelShow.name, kCfOpenAdLevelShow.def);
    const int firstOpen = PlayerPrefs::GetInt(kCfOpenAdShowFirstOpen.name, kCfOpenAdShowFirstOpen.def);
    if (showat <= 0 || countPlay < showat || GameRes::Level() < levelShow) return 0;
    // On the first opening the stored setting itself is the answer, so callers can get values
    // above 1; zero or a negative setting gives 0.
    if (isShowFirst) return firstOpen > 0 ? firstOpen : 0;
    return 1;
}

// An unknown or empty country code falls back to "default", and if that entry is missing too it is
// rebuilt from the store. The chosen configuration is written back to the store.
void AdsHelper::configWithRegion() {
    std::string country = GameHelper::HasInstance() ? GameHelper::Instance()->countryCode : std::string();
    auto it = adsConfigAllRegion.find(country);
    if (it == adsConfigAllRegion.end()) it = adsConfigAllRegion.find("default");
    if (it == adsConfigAllRegion.end()) {
        ObjectAdsCf def;
        def.LoadFromStore();
        it = adsConfigAllRegion.emplace("default", def).first;
    }
    currConfig = it->second;
    currConfig.SaveToStore();
}

// The button stays unclickable until its picture has arrived, so a failed load leaves it inert.
// Old listeners are removed first, so repeated calls do not pile them up.
void AdsHelper::showMyBanner(Button* button) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([] {});
    button->interactable = false;
    // Parsed only while no picture address is known. "pic.png;act" gives the picture "pic.png" and
    // the action "act"; with fewer than two non-empty parts both stay empty.
    if (imgBanner.empty()) {
        std::string stored = PlayerPrefs::GetString(kMyBanner.name, kMyBanner.def);
        if (stored.size() >= 6) {
            std::vector<std::string> parts;
            std::string part;
            std::istringstream in(stored);
            while (std::getline(in, part, ';'))
                if (!part.empty()) parts.push_back(part);
            if (parts.size() >= 2) {
                imgBanner = parts[0];
                actionBanner = parts[1];
            }
        }
    }
    if (stateMybanner < 0 || imgBanner.size() <= 3) return;
    // The picture may arrive after the button was destroyed, so the callback holds a handle and
    // checks it rather than keeping the raw pointer.
    Handle<Button> target(button);
    ImageLoader::LoadImageSprite(imgBanner, 640, 100, [target](std::shared_ptr<Sprite> picture) {
        Button* b = target.get();
        if (!b || !picture) return;
        if (Image* img = b->gameObject->GetComponent<Image>()) {
            img->picture = std::move(picture);
            img->color.a = 1;
        }
        b->interactable = true;
    });
}

// With isCallCb false only the cover is hidden, and the showing state stays as it was. Otherwise
// the waiting callback hears AD_SHOW_FAIL.
void AdsHelper::onclickCloseFullGift(bool isCallCb) {
    if (GameObject* cover = bgFullGift.get()) cover->SetActive(false);
    if (!isCallCb) return;
    isAdsShowing = false;
    if (typeCoverShowing == 2) {
        // Marked before the callback runs, so that waitCheckCbGiftErr does not answer the same ad
        // a second time.
        isGiftAnswered = true;
        if (cbGiftShow) cbGiftShow(AD_State::AD_SHOW_FAIL);
    } else if (typeCoverShowing == 1) {
        if (SDKManager::HasInstance()) SDKManager::Instance()->closeWaitShowFull();
        isFullAnswered = true;
        if (cbFullShow) cbFullShow(AD_State::AD_SHOW_FAIL);
    }
    typeCoverShowing = 0;
}

// Answers an ad whose callback never came. The flag starts as true, so a call with no ad pending
// does nothing, and a second call is silent too.
void AdsHelper::waitCheckCbFullErr() {
    if (isFullAnswered) return;
    isFullAnswered = true;
    if (cbFullShow) cbFullShow(AD_State::AD_SHOW_MISS_CB);
}

void AdsHelper::waitCheckCbGiftErr() {
    if (isGiftAnswered) return;
    isGiftAnswered = true;
    if (cbGiftShow) cbGiftShow(AD_State::AD_SHOW_MISS_CB);
}

void AdsHelper::subCountShowFull() {
    // Stops at zero, the value for which checkShowFull reports the budget as spent.
    if (countFullShowOfDay > 0) --countFullShowOfDay;
    PlayerPrefs::SetInt(kAdsCountShowFull, countFullShowOfDay);
}

void AdsHelper::subCountShowGift() {
    if (countGiftShowOfDay > 0) --countGiftShowOfDay;
    PlayerPrefs::SetInt(kAdsCountShowGift, countGiftShowOfDay);
}
