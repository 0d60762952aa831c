/*
 * Drives the start of a session and the overlays around it. Awake claims the single instance,
 * counts the launch and resets the timers; Start shows the splash or goes straight to
 * onSplashFinishLoding, which raises the finish event. Update then runs several independent
 * countdowns that end by hiding the wait overlay or restoring the time scale. Offline checks and
 * storage problems share one notice popup, built on first use and kept.
 */
#include "services/SDKManager.h"

#include <fmt/format.h>

#include "common/EventLogHooks.h"
#include "data/GameRes.h"
#include "data/PrefsKeys.h"
#include "engine/core/DeviceNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Input.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "services/AdsHelper.h"
#include "services/PopupNoConnectionCtr.h"
#include "services/Popups.h"
#include "services/SdkUtil.h"
#include "services/SplashPopup.h"

using namespace PrefKeys;

namespace {
constexpr float kLoginLogDelaySeconds = 1.0f;
constexpr float kLoginFlushDelaySeconds = 5.0f;
constexpr float kFirstShowCheckPeriod = 0.5f;
constexpr int kTimeScaleFrames = 200;
constexpr int kWaitShowFullFrames = 90;
constexpr float kTabletPopupScale = 0.8f;
}  // namespace

// True when the stored date lies before today, and then stores today, so a second call on the same
// day returns false. Year, month and day are compared in that order: day 31 of month 5 is older
// than day 1 of month 6. A clock set back does not count as a new day and leaves the stored date
// alone.
bool SDKManager::CheckNewDay() {
    const int day = PlayerPrefs::GetInt(kDay4New.name, kDay4New.def);
    const int month = PlayerPrefs::GetInt(kMonth4New.name, kMonth4New.def);
    const int year = PlayerPrefs::GetInt(kYear4New.name, kYear4New.def);
    std::tm now = Clock::LocalNow();
    // std::tm counts months from 0 and years from 1900.
    const int today = now.tm_mday, thisMonth = now.tm_mon + 1, thisYear = now.tm_year + 1900;
    bool isNew = year < thisYear || (year == thisYear && month < thisMonth) ||
                 (year == thisYear && month == thisMonth && day < today);
    if (isNew) {
        PlayerPrefs::SetInt(kDay4New.name, today);
        PlayerPrefs::SetInt(kMonth4New.name, thisMonth);
        PlayerPrefs::SetInt(kYear4New.name, thisYear);
        SdkUtil::logd("SdkManager new day");
    }
    return isNew;
}

void SDKManager::Awake() {
    // A second instance gives up its object here. Its m_isInstance stays false, which makes Start
    // and Update return at once if they still run.
    if (!ClaimInstance(this)) {
        Destroy(gameObject);
        return;
    }
    m_isInstance = true;
    const int count = PlayerPrefs::GetInt(kCountPlay.name, kCountPlay.def);
    // Stored before anything else reads it, so checkConnection sees a count that includes this
    // launch.
    PlayerPrefs::SetInt(kCountPlay.name, count + 1);
    // Only the very first launch writes the install mark; later launches leave it untouched.
    if (count == 0) PlayerPrefs::SetInt(kVerAppInstall.name, kInstallVersionMark);
    SdkUtil::logd(
        fmt::format("ver app install={}", PlayerPrefs::GetInt(kVerAppInstall.name, kVerAppInstall.def)));

    tcheckFirstShow = 0;
    tpreCheck = 0;
    stateShowFirstAds = 0;
    timeCount4ShowFirstAds = 0;
    isShowWaitShowfull = 0;
    flagTimeScale = 0;
    isAllowShowFirstOpen = true;
    isAdsShowFirsted = true;
    // Kept in a field because asking again would return false once the date is stored.
    flagNewDay = CheckNewDay();
}

void SDKManager::Start() {
    if (!m_isInstance) return;
    AdsHelper* ads = AdsHelper::Instance();
    if (AdsHelper::isNoAdsWindowOpen()) {
        SdkUtil::logd("ads removed");
    } else if (ads) {
        int open = ads->isShowOpenAds(true);
        // Puts the timer beyond any configured wait of up to 1000 seconds, so Update skips its
        // waiting branch.
        if (open == 0 || open == 1) tcheckFirstShow = 1000;
    }

    if (isShowSplashLoading) {
        GameObject* parent = CanvasLoading.get();
        GameObject* popup = InstantiatePopup(kSplashPopupPath, parent ? parent->transform() : nullptr);
        SplashPopup* ctr = popup ? popup->GetComponent<SplashPopup>() : nullptr;
        if (ctr) {
            splashLoadingCtr = dynamic_cast<Component*>(ctr);
            ctr->showLoading(5, false, 3);
        } else {
            // No splash will report its end in this case, so the finishing step runs directly and
            // listeners still get their event.
            onSplashFinishLoding();
        }
    } else {
        onSplashFinishLoding();
    }

    StartCoroutine(LoginLog());
    if (flagNewDay && !isLogRetenrion) {
        SdkUtil::logd("Adjust Helper log retention");
        isLogRetenrion = true;
    }
}

Routine SDKManager::LoginLog() {
    co_await WaitForSeconds{kLoginLogDelaySeconds};
    if (EventLogHooks::logLogin) EventLogHooks::logLogin();
    // Counted from the end of the first wait, so the flush comes about 6 seconds after Start.
    // Either hook may be unset.
    co_await WaitForSeconds{kLoginFlushDelaySeconds};
    if (EventLogHooks::flushMemoryQueue) EventLogHooks::flushMemoryQueue();
}

void SDKManager::onSplashFinishLoding() {
    SdkUtil::logd("splash finished; raising the finish-loading event");
    CBFinishloadDing.Invoke();
    doShowFirst(false, false);
    AdsHelper* ads = AdsHelper::HasInstance() ? AdsHelper::Instance() : nullptr;
    // Permission survives only with an ads helper whose setting is 2.
    if (!ads || ads->currConfig.OpenAdIsShowFirstOpen != 2) isAllowShowFirstOpen = false;
    // The player learns at once when nothing won in this session can be kept.
    std::string problem = PlayerPrefs::Problem();
    if (!problem.empty())
        showPopupNotConnection(
            kStoreProblemTitle,
            fmt::format("Progress cannot be saved on this device ({}). You can play on, but "
                        "what you win is lost when the game closes.",
                        problem));
}

void SDKManager::SetWaitOverlayVisible(bool visible) {
    if (GameObject* go = PopupShowFirstAds.get()) go->SetActive(visible);
}

// Returns false on every path. Once onFirstAdShow has cleared isAdsShowFirsted it does nothing
// more; until then it can store the permission, and it hides the overlay and sets time running
// again.
bool SDKManager::doShowFirst(bool isSetAllowShowFirst, bool isAllow) {
    SdkUtil::logd(fmt::format("doShowFirst isSetAllowShowFirst={} isAllow={}", isSetAllowShowFirst, isAllow));
    if (!isAdsShowFirsted) return false;
    if (isSetAllowShowFirst) isAllowShowFirstOpen = isAllow;
    SdkUtil::logd("doShowFirst not show");
    SetWaitOverlayVisible(false);
    flagTimeScale = 0;
    Time::SetTimeScale(1);
    return false;
}

void SDKManager::Update() {
    if (!m_isInstance) return;
    const float dt = Time::deltaTime();
    if (GameRes::timeStartGame > 0) GameRes::duarationPlayLv += dt;

    AdsHelper* ads = AdsHelper::HasInstance() ? AdsHelper::Instance() : nullptr;
    // Without an ads helper the wait is 60 seconds and the type below is 4, which takes no action.
    const float waitFirst = ads ? static_cast<float>(ads->currConfig.OpenAdTimeWaitShowFirst) : 60.0f;
    if (tcheckFirstShow < waitFirst) {
        tcheckFirstShow += dt;
        tpreCheck += dt;
        // Limits the check to about twice a second. While permission is missing tpreCheck keeps
        // growing, so the check runs on the first frame after permission returns.
        if (tpreCheck >= kFirstShowCheckPeriod && isAllowShowFirstOpen) {
            tpreCheck = 0;
            const int type = ads ? ads->currConfig.OpenAdShowtype : 4;
            const bool reached = tcheckFirstShow >= waitFirst;
            if (type == 0 || type == 2 || type == 4) {
                if (reached && type == 2) doShowFirst(false, false);
            } else if (reached && type == 3) {
                tcheckFirstShow = 10000;
                doShowFirst(false, false);
            }
        }
    }

    if (stateShowFirstAds == 1) {
        // Unscaled time is needed because the game may stand at time scale 0, where deltaTime
        // would never add up to a second.
        timeCount4ShowFirstAds += Time::unscaledDeltaTime();
        if (timeCount4ShowFirstAds >= 1.0f) {
            stateShowFirstAds = 0;
            doShowFirst(false, false);
        }
    }

    // Counts frames while the game is frozen. Starting from 1, the counter reaches 201 after 200
    // frames, and from then on a press or touch sets time running again. A counter of 0 means
    // nobody is waiting.
    if (flagTimeScale > 0 && Time::timeScale() == 0) {
        ++flagTimeScale;
        if (flagTimeScale > kTimeScaleFrames && Input::GetMouseButton(0)) {
            SdkUtil::logd("time scale held too long; resuming on touch");
            flagTimeScale = 0;
            Time::SetTimeScale(1);
            SetWaitOverlayVisible(false);
        }
    }

    if (isShowWaitShowfull > 0) {
        // The countdown runs in frames, so a frozen time scale does not stop it; 90 frames are 1.5
        // seconds at 60 per second.
        --isShowWaitShowfull;
        if (isShowWaitShowfull == 0) SetWaitOverlayVisible(false);
    }
}

void SDKManager::showWaitShowFull() {
    isShowWaitShowfull = kWaitShowFullFrames;
    SetWaitOverlayVisible(false);
}

void SDKManager::closeWaitShowFull() {
    // With no countdown running the overlay is left alone, since something else may be using it.
    if (isShowWaitShowfull >= 1) {
        isShowWaitShowfull = 0;
        SetWaitOverlayVisible(false);
    }
}

void SDKManager::OnApplicationPause(bool paused) {
    SdkUtil::logd(fmt::format("OnApplicationPause paused={}", paused));
    // The flag is not looked at, so both leaving the app and coming back end the wait.
    closeWaitShowFull();
}

void SDKManager::onFirstAdShow() {
    // Ends the waiting in Update for any wait of up to 10000 seconds, and the cleared flag below
    // turns later doShowFirst calls into no-ops.
    tcheckFirstShow = 10000;
    isAdsShowFirsted = false;
}

bool SDKManager::checkConnection(const std::string& title, const std::string& msg) {
    if (DeviceNetwork::internetReachability() != NetworkReachability::NotReachable) return true;
    const int count = PlayerPrefs::GetInt(kCountPlay.name, kCountPlay.def);
    // Offline play is refused once either limit is reached. With a launch limit of 3, the third
    // launch is the first to be stopped; below both limits the player may go on without a network.
    if (count >= PlayerPrefs::GetInt(kCfCountOpenCheckCon.name, kCfCountOpenCheckCon.def) ||
        GameRes::Level() >= PlayerPrefs::GetInt(kCfLvCheckCon.name, kCfLvCheckCon.def)) {
        showPopupNotConnection(title, msg);
        return false;
    }
    return true;
}

void SDKManager::showPopupNotConnection(const std::string& title, const std::string& msg) {
    GameObject* popup = PopupLoseConnection.get();
    if (!popup) {
        GameObject* overlay = PopupShowFirstAds.get();
        // The popup becomes a sibling of the wait overlay, not its child, so hiding the overlay
        // does not hide the popup.
        Transform* parent = overlay ? overlay->transform()->parent() : nullptr;
        popup = InstantiatePopup(kNoConnectionPopupPath, parent);
        if (!popup) return;
        // Later calls reuse this instance. If it has been destroyed, the handle gives null and a
        // new one is built.
        PopupLoseConnection = popup;
        // In the built-in template the first child is the panel, so on an iPad only that shrinks
        // to 0.8 and the shade still covers the screen.
        if (SdkUtil::isiPad() && popup->transform()->childCount() > 0)
            popup->transform()->GetChild(0)->SetLocalScale(Vector3::one() * kTabletPopupScale);
    }
    popup->SetActive(true);
    if (PopupNoConnectionCtr* ctr = popup->GetComponent<PopupNoConnectionCtr>()) ctr->show(title, msg);
}
