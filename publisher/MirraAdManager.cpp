/*
 * Loads, shows and reloads interstitial, rewarded-video and native ads through the adapter that
 * Init creates. Every load goes through Load, whose result either refills that kind's retry budget
 * or calls its reload method, which returns to Load through SpendRetry until the budget runs out.
 * The interstitial and video show methods give the adapter a callback that holds the automatic
 * interstitial timer, moves focus between game and ad, sends analytics and starts the next load.
 * Adapter callbacks keep a Handle to the manager, since it may be gone when they fire. Before Init
 * there is no adapter, so readiness checks give false and loads do nothing.
 */
#include "publisher/MirraAdManager.h"

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/DeviceNetwork.h"
#include "engine/log/Debug.h"
#include "publisher/AutoIntersititialManager.h"
#include "publisher/MRXParams.h"
#include "publisher/MRXSDKManager.h"
#include "publisher/MRiOSAdManager.h"
#include "publisher/MirraSDKAdapter.h"
#include "publisher/MirraSDKManager.h"
#include "publisher/MirraUtils.h"
#include "publisher/MirraUtilsInner.h"
#include "publisher/PublisherKeys.h"
#include "publisher/StaticStringsEvent.h"

namespace K = PrefKeys;
namespace E = StaticStringsEvent;

namespace {

void Umeng(const char* event) {
    MirraSDKManager::LogEventByUmeng(event);
}

void Umeng(const char* event, const std::string& position) {
    MirraSDKManager::LogEventByUmeng(event, E::Event_Type_MXInner_ad_position, position);
}

void PauseAutoTimer(bool pause) {
    if (AutoIntersititialManager* m = AutoIntersititialManager::Instance()) m->PauseTimer(pause);
}

// Pixels; a stored size past any screen is not one.
constexpr float kMaxNativeSize = 100000;

// Reads a size that SetNativeBoundsFist stored as text. A missing key reads as "0"; text that does
// not parse, a negative number or one above kMaxNativeSize gives 0 and an error line, so "-5" and
// "200000" both end as 0.
float StoredFloat(const char* key) {
    const std::string text = MirraUtils::GetPlayerPrefsStringByKey(key, "0");
    float value = 0;
    if (!ParseOnlineFloat(text, value) || value < 0 || value > kMaxNativeSize) {
        Debug::LogError(
            fmt::format("[MirraAdManager] stored {} \"{}\" is not a size; using 0", key, text.substr(0, 32)));
        return 0;
    }
    return value;
}

}  // namespace

bool MirraAdManager::AdsRemoved() {
    // With no query installed the player counts as still having ads.
    return adsRemovedQuery && adsRemovedQuery();
}

bool MirraAdManager::NetworkReachable() {
    return DeviceNetwork::internetReachability() != NetworkReachability::NotReachable;
}

void MirraAdManager::Init() {
    // StaticOtherConfig::IsDebugLog asks for the engine log on; this engine's log has no off switch.
    if (m_initialized) return;
    // A second call must not get past this point: it would replace the adapter and start another
    // LoadAds.
    m_initialized = true;
    NativeWidth = StoredFloat(K::kNativeWidthSaved);
    NativeHeight = StoredFloat(K::kNativeHeightSaved);
    mirraAds = std::make_unique<MirraSDKAdapter>();
    mirraAds->Init();
    Debug::Log("[MirraAdManager] before loadads.");
    StartCoroutine(LoadAds());
}

// Video loads at once and the interstitial two seconds later. Native ads are not loaded here;
// SetNativeBoundsFist, ShowNative and HideNative start those.
Routine MirraAdManager::LoadAds() {
    Debug::Log("[MirraAdManager] IEnumerator LoadAds.");
    Debug::Log("[MirraAdManager] 初始化激励视频");
    LoadVideo();
    co_await WaitForSeconds(2);
    Debug::Log("[MirraAdManager] 初始化插屏");
    LoadInterstitial();
    co_await WaitForSeconds(2);
}

void MirraAdManager::HideBanner(bool clean) {
    Debug::Log(std::string("in MirraAdManager, HideBanner, _clean:") + (clean ? "True" : "False"));
}

void MirraAdManager::ForceReloadBanner() {
    Debug::Log("Mirra: ForceReloadBanner");
}

void MirraAdManager::LoadBanner() {
    Debug::Log("Mirra: LoadBanner");
}

bool MirraAdManager::IsReadyBanner() {
    return mirraAds && mirraAds->IsReadyBanner();
}

bool MirraAdManager::IsReadyIntersitial() {
    bool ready = mirraAds && mirraAds->IsReadyIntersitial();
    Debug::Log(std::string("[MirraAdManager] isReadyInter : ") + (ready ? "True" : "False"));
    return ready;
}

bool MirraAdManager::IsReadyVideo() {
    if (mirraAds && mirraAds->IsReadyVideo()) {
        Debug::Log("[MirraAdManager] IsReadyVideo = true. ");
        return true;
    }
    // Asking has a side effect: each call that finds no video requests a load, so polling this can
    // send repeated requests to the adapter.
    LoadVideo();
    Debug::Log("[MirraAdManager] IsReadyVideo = false. ");
    return false;
}

bool MirraAdManager::IsReadyNative() {
    return mirraAds && mirraAds->IsReadyNative();
}

// The caller hears of FAIL and CLOSE; SHOW is handled inside the lambda and not passed on. A
// refusal, with ads removed or nothing ready, reports FAIL before this method returns.
void MirraAdManager::ShowInterstitial(std::function<void(MirraIntersitialStatus)> callback,
                                      const std::string& extraParam) {
    Debug::Log("[MirraAdManager] Show Interstitial ");
    if (AdsRemoved()) {
        Debug::Log("[MirraAdManager] ads removed: no interstitial");
        if (callback) callback(MirraIntersitialStatus::FAIL);
        return;
    }
    if (!IsReadyIntersitial()) {
        if (callback) callback(MirraIntersitialStatus::FAIL);
        Umeng(E::Event_Sort_MXInner_isready_iv_failure);
        LoadInterstitial();
        return;
    }
    Umeng(E::Event_Sort_MXInner_isready_iv_success);
    Handle<MirraAdManager> self(this);
    mirraAds->ShowIntersitial([self, callback, extraParam](MirraIntersitialStatus status) {
        MirraAdManager* m = self.get();
        // With the manager gone the status is dropped whole, the caller's callback included.
        if (!m) return;
        if (status == MirraIntersitialStatus::SHOW) {
            m->FocusOnGame(false);
            PauseAutoTimer(true);
            Debug::Log("[MirraAdManager] UMENG 插屏SHOW上报");
            Umeng(E::Event_Sort_MXInner_iv_ad_show, extraParam);
            Umeng(E::Event_Sort_MXInner_ivrv_ad_show);
            m->CheckIn24UploadToConversionValue();
            m->IncreateVideoAndIntersitialShowCount(false);
            return;
        }
        m->FocusOnGame(true);
        if (callback) callback(status);
        m->LoadInterstitial();
        if (status == MirraIntersitialStatus::FAIL)
            Umeng(E::Event_Sort_MXInner_iv_ad_show_failed, extraParam);
        PauseAutoTimer(false);
    });
}

// Ad removal is not consulted, so rewarded videos stay on offer to a player without ads. Returning
// true means the show was passed to the adapter, not that a video appeared; the callback receives
// each status, SHOW included.
bool MirraAdManager::ShowVideo(std::function<void(MirraVideoStatus)> callback,
                               const MirraVideoPlace& videoPlace) {
    const std::string place = videoPlace.ClickPlace;
    Umeng(E::Event_Sort_MXInner_ad_button_click, place);
    // Asks the adapter directly, since this class's IsReadyVideo would start a load itself and the
    // branch below would then start a second.
    if (!mirraAds || !mirraAds->IsReadyVideo()) {
        if (callback) callback(MirraVideoStatus::FAIL);
        Debug::Log("Mirra: Don't show Video for hasAdReady is NO");
        Umeng(E::Event_Sort_MXInner_isready_rv_failure, place);
        LoadVideo();
        return false;
    }
    Umeng(E::Event_Sort_MXInner_isready_rv_success, place);
    Handle<MirraAdManager> self(this);
    mirraAds->ShowVideo([self, callback, place](MirraVideoStatus status) {
        MirraAdManager* m = self.get();
        // Each status first pauses the timer, and each case but SHOW releases it again, so it
        // stays held from SHOW until the next status arrives.
        PauseAutoTimer(true);
        switch (status) {
            case MirraVideoStatus::FAIL:
                PauseAutoTimer(false);
                Umeng(E::Event_Sort_MXInner_rv_ad_show_fail, place);
                break;
            case MirraVideoStatus::SHOW:
                if (m) m->FocusOnGame(false);
                Debug::Log("UMENG 播激励视频上报打点");
                Umeng(E::Event_Sort_MXInner_rv_ad_show, place);
                Umeng(E::Event_Sort_MXInner_ivrv_ad_show);
                if (m) {
                    m->CheckIn24UploadToConversionValue();
                    m->IncreateVideoAndIntersitialShowCount(true);
                }
                break;
            case MirraVideoStatus::CLOSE:
                if (m) {
                    m->FocusOnGame(true);
                    m->LoadVideo();
                }
                PauseAutoTimer(false);
                break;
            default:  // SUCCESS, CANCEL
                PauseAutoTimer(false);
                break;
        }
        // Runs even when the manager is gone, so a SUCCESS still reaches the caller.
        if (callback) callback(status);
    });
    return true;
}

bool MirraAdManager::ShowNative(float x, float y, float width, float height, const std::string& adpos) {
    Debug::Log("ShowNative()");
    if (AdsRemoved()) {
        Debug::Log("[MirraAdManager] ads removed: no native ad");
        HideNative(true);
        return false;
    }
    Debug::Log("[MirraAdManager] ShowNative with frame, before isReadyNative");
    if (IsReadyNative()) {
        Debug::Log(fmt::format("Mirra: ShowNative, x : {} , y : {} , width : {} , height : {}", x, y, width,
                               height));
        mirraAds->ShowNative(x, y, width, height, adpos);
        return true;
    }
    // Nothing is shown when this load completes; the caller has to ask again.
    LoadNative();
    return false;
}

void MirraAdManager::SetNativeBoundsFist(float width, float height) {
    // Only the first size counts: once either side is non-zero, later calls change nothing, so
    // with 320 x 50 held a call with 300 x 250 returns here. Call this after Init; before that
    // both fields are 0 and a stored size would be overwritten.
    if (!MirraUtils::FloatEqual(NativeWidth, 0) || !MirraUtils::FloatEqual(NativeHeight, 0)) return;
    Debug::Log(fmt::format("inner ---- SetNativeBoundsFist, width : {} , height : {}", width, height));
    NativeWidth = width;
    NativeHeight = height;
    MirraUtils::SavePlayerPrefsStringByKeyValue(K::kNativeWidthSaved, fmt::format("{}", width));
    MirraUtils::SavePlayerPrefsStringByKeyValue(K::kNativeHeightSaved, fmt::format("{}", height));
    LoadNative();
}

void MirraAdManager::HideNative(bool clean) {
    if (mirraAds) mirraAds->RemoveNative(clean);
    if (!clean) LoadNative();
}

void MirraAdManager::Load(const Kind& kind) {
    // Being offline ends the load here without touching the retry budget.
    if (!NetworkReachable()) {
        Debug::Log(kind.offlineLine);
        return;
    }
    if (!mirraAds) return;
    // The lambda below copies kind because the callers pass a temporary, which is gone by the time
    // an asynchronous adapter answers.
    Handle<MirraAdManager> self(this);
    (mirraAds.get()->*kind.load)([self, kind](bool ok) {
        MirraAdManager* m = self.get();
        if (!m) return;
        if (ok) {
            if (kind.loadedLine) Debug::Log(kind.loadedLine);
            m->*kind.retries = RETRY_TIMES_COUNT;
            return;
        }
        if (kind.failedLine) Debug::Log(fmt::format(fmt::runtime(kind.failedLine), m->*kind.retries));
        (m->*kind.reload)();
    });
}

void MirraAdManager::LoadInterstitial() {
    Load({"Mirra: Don't load interstitial for NetworkReachability.NotReachable", "加载插屏广告成功",
          "加载插屏广告失败，重新加载：{}", &MirraAdManager::m_intersRetryTimes,
          &IMirraAdInterface::LoadInterstitial, &MirraAdManager::ReloadInterstitial});
}

void MirraAdManager::LoadVideo() {
    Load({"Mirra: Don't load video for NetworkReachability.NotReachable", nullptr, nullptr,
          &MirraAdManager::m_videoRetryTimes, &IMirraAdInterface::LoadVideo, &MirraAdManager::ReloadVideo});
}

void MirraAdManager::LoadNative() {
    Load({"Mirra: Don't load native for NetworkReachability.NotReachable", "native 加载成功",
          "native 加载失败", &MirraAdManager::m_nativeRetryTimes, &IMirraAdInterface::LoadNative,
          &MirraAdManager::ReloadNative});
}

// From a full budget of 3, a load that keeps failing runs four times: the first try, then retries
// leaving 2, 1 and 0. The next failure finds 0, refills to 3 and stops, so a later request starts
// with a full budget. The count drops before the load because an adapter that answers at once
// re-enters here.
void MirraAdManager::SpendRetry(int& retries, void (MirraAdManager::*load)()) {
    if (retries > 0) {
        retries -= 1;
        (this->*load)();
    } else {
        retries = RETRY_TIMES_COUNT;
    }
}

void MirraAdManager::ReloadVideo() {
    Debug::Log(fmt::format("Mirra: ReLoadVideo, times : {}", m_videoRetryTimes));
    // Checked before SpendRetry so that being offline costs no retry. The other two kinds leave
    // the check to Load, after a retry has been spent.
    if (!NetworkReachable()) {
        Debug::Log("Mirra: Don't Reload video for NetworkReachability.NotReachable");
        return;
    }
    SpendRetry(m_videoRetryTimes, &MirraAdManager::LoadVideo);
}

void MirraAdManager::ReloadInterstitial() {
    Debug::Log(fmt::format("Mirra: ReLoadInterstitial, times:{}", m_intersRetryTimes));
    SpendRetry(m_intersRetryTimes, &MirraAdManager::LoadInterstitial);
}

void MirraAdManager::ReloadNative() {
    Debug::Log(fmt::format("Mirra: ReloadNative. times : {}", m_nativeRetryTimes));
    SpendRetry(m_nativeRetryTimes, &MirraAdManager::LoadNative);
}

// Counts only while isFirstDayLogin holds. With 2 videos and 3 interstitials stored and a
// threshold of 6, the next video makes 3 + 3 = 6 and reaches it. Further ads also return true,
// while IfFirstCheckPlayerPrefs decides whether the event is sent.
bool MirraAdManager::IncreateVideoAndIntersitialShowCount(bool video) {
    MirraUtilsInner* inner = MirraUtilsInner::Instance();
    if (!inner || !inner->isFirstDayLogin) return false;
    const char* key = video ? K::kVideoShowCount : K::kIntersitialShowCount;
    MirraUtils::SavePlayerPrefsIntByKeyValue(key, MirraUtils::GetPlayerPrefsIntByKey(key, 0) + 1);
    const int sum = MirraUtils::GetPlayerPrefsIntByKey(K::kVideoShowCount, 0) +
                    MirraUtils::GetPlayerPrefsIntByKey(K::kIntersitialShowCount, 0);
    const int threshold = MRXSDKManager::ConfigInt(OnlineKeys::kNewUserAdsCount);
    Debug::Log(fmt::format("激励视频+插屏次数：{}, rv onlineCount : {} , ads onlineCount : {}", sum,
                           MRXSDKManager::ConfigInt(OnlineKeys::kNewUserRVCount), threshold));
    if (sum >= threshold && MirraUtils::IfFirstCheckPlayerPrefs(K::kHasTenjinUploadADSCount)) {
        Debug::Log(fmt::format("看视频广告达到{0}次，上报tenjin. ", sum));
        MirraSDKManager::LogEventByTenjin(E::Event_Tenjin_MXInner_NewUserAdsCount);
    }
    return sum >= threshold;
}

void MirraAdManager::CheckIn24UploadToConversionValue() {
    Debug::Log("CheckIn24UploadToConversionValue");
    if (MirraUtils::GetPlayerPrefsIntByKey(K::kHas24UploadToConversionValue, 0) == 1) return;
    if (!MirraUtils::isNewUser()) return;
    Debug::Log("UpdateConversionValue 000011");
    if (MRiOSAdManager* ios = MRiOSAdManager::Instance()) ios->UpdateConversionValue("000011");
    // Stored after the attempt, even when Instance() gave null, so later ads stop at the first
    // check. A user who is not new returns earlier and leaves it unset.
    MirraUtils::SavePlayerPrefsIntByKeyValue(K::kHas24UploadToConversionValue, 1);
}

void MirraAdManager::FocusOnGame(bool focus) {
    // An installed action replaces the audio pause altogether, so it has to silence the sound
    // itself if that is wanted.
    if (mFocusGameAction) {
        mFocusGameAction(focus);
        return;
    }
    AudioListener::SetPause(!focus);
}
