#pragma once
// The developer layer's entry for ads: rewarded ads through the publisher facade, the interstitial
// pacing rules (which never show an interstitial themselves), the banner band, the app-open decision
// and the ad configuration in the settings store.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "common/Singleton.h"
#include "engine/gui/Rect.h"
#include "engine/routine/Routine.h"
#include "services/AdState.h"
#include "services/ObjectAdsCf.h"

class Button;
class GameObject;

class AdsHelper : public Singleton<AdsHelper> {
public:
    // Scene references.
    Handle<GameObject> ImgBgBanner;  // the panel behind the banner band
    Handle<GameObject> bgFullGift;   // full-screen cover; its first child is a close control
    Handle<Button> myBanner;         // the developer's own banner inside the band, filled at start

    std::map<std::string, ObjectAdsCf> adsConfigAllRegion;
    ObjectAdsCf currConfig;

    int countFullShowOfDay = 0;
    int countGiftShowOfDay = 0;
    int deltaloverCountFull = 100;
    int64_t tFullShow = 0;  // ms; 0 = never
    int64_t tGiftShow = 0;
    int64_t timeOpenGame = 0;  // ms of the very first launch
    bool isAdsShowing = false;
    int64_t tShowAdsCheckContinue = 0;

    bool isShowBanner = false;
    bool isWaitShowBanner = false;
    AD_BANNER_POS bnLocation = AD_BANNER_POS::BOTTOM;
    App_Open_ad_Orien bnOrien = App_Open_ad_Orien::Orien_Portraid;
    float bannerWidth = -1;
    float dxCenter = 0;
    int typeBnShowing = -1;
    bool isInitSuc = false;

    Rect nativeRect;
    bool isShowNatie = false;

    std::string imgBanner;
    std::string actionBanner;
    int stateMybanner = 0;

    AdCallBack cbFullShow;
    AdCallBack cbFullLoad;
    AdCallBack cbGiftShow;
    int levelCurr4Full = 0;
    // Which cover bgFullGift shows: 0 none, 1 interstitial, 2 rewarded; and whether its callback was
    // answered.
    int typeCoverShowing = 0;
    bool isFullAnswered = true;
    bool isGiftAnswered = true;

    void Awake() override;
    void Start() override;

    // cb hears AD_REWARD_OK only. `notGranted`, for the callers that need that outcome, runs
    // when the ad is refused, closed early or fails to show.
    bool showGift(int lv, const std::string& showWhere, AdCallBack cb,
                  std::function<void()> notGranted = nullptr);
    bool showFull(bool isSplash, int level, bool isShowOnPlaying, bool isExcluse,
                  const std::string& showWhere, bool isShowLoad, bool ischecknumover, AdCallBack cb);
    bool checkFullWillShow(bool isSplash, int level, bool isShowOnPlaying, bool isExcluse,
                           bool ischecknumover);
    void loadFull4ThisTurn(bool isSplash, int level, bool ischecknumover, AdCallBack cb = nullptr);
    void loadGift4ThisTurn(int lv, AdCallBack cb = nullptr);

    // 1 allowed, 2 too soon, 0 not yet (level or time after first launch), -1 daily budget spent.
    int checkShowFull(bool isSplash, int level) const;
    int checkShowGift() const;
    // Calls per interstitial at this level.
    int numoverForLevel(int level) const { return currConfig.NumoverForLevel(level); }

    void showBanner(AD_BANNER_POS location, App_Open_ad_Orien orien, float width, float dxCenter);
    void hideBanner(int type);
    void showNative(const Rect& rect);
    void hideNative();
    int isShowOpenAds(bool isShowFirst) const;
    void configWithRegion();
    void showMyBanner(Button* button);
    void onclickCloseFullGift(bool isCallCb);
    void waitCheckCbFullErr();
    void waitCheckCbGiftErr();
    void subCountShowFull();
    void subCountShowGift();

    // The no-ads window: 240 minutes from "time_start_noads_fi".
    static bool isNoAdsWindowOpen();
    static void setStartTimeNoAds();

    // Daily budgets back to their totals, stored (a new calendar day).
    void resetDailyBudgets();

private:
    Routine InitWait();
    void SetBannerVisible(bool visible);

    bool m_isInstance = false;
};
