/*
 * Writes the developer layer's events to the analytics log and the debug log, and runs the
 * start-up checks. Awake fetches the promotion list and clears old click records before Start
 * begins its work. Start checks for an update at once, then leaves the region check and the icon
 * download to two independent delayed routines.
 */
#include "services/FIRhelper.h"

#include "data/PrefsKeys.h"
#include "engine/core/Application.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/EventNames.h"
#include "services/AdsHelper.h"
#include "services/GameHelper.h"
#include "services/SdkUtil.h"

using namespace PrefKeys;

namespace {
constexpr float kChecksDelaySeconds = 30.0f;
constexpr float kPromoIconsDelaySeconds = 15.0f;
}  // namespace

void FIRhelper::logEvent(const std::string& title) {
    AnalyticsLog::Record("fir", "event", title);
    Debug::Log("mysdk: fir log1 event=" + title);
}

void FIRhelper::logEvent(const std::string& name, const std::map<std::string, std::string>& dicParams) {
    AnalyticsLog::Record("fir", "event", name, dicParams);
    Debug::Log("mysdk: fir log2 event=" + name);
}

void FIRhelper::Awake() {
    // Only the instance that wins the claim logs the login and touches the promotion data; Start
    // tests the same result through m_isInstance.
    if (!ClaimInstance(this)) return;
    m_isInstance = true;
    gcmId = PlayerPrefs::GetString(kGcmId.name, kGcmId.def);
    logEvent(EventNames::kLogin, {{"Login", "1"}});
    fetchRemotePromoList();
    checkOvertimePromoClick();
}

void FIRhelper::Start() {
    if (!m_isInstance) return;
    Debug::Log("mysdk: fir Start 0");
    StartCoroutine(DelayedChecks());
    checkUpdate();
    StartCoroutine(DelayedPromoIcons());
}

Routine FIRhelper::DelayedChecks() {
    co_await WaitForSeconds{kChecksDelaySeconds};
    // The store check has nothing to do on this platform.
    checkCoty();
}

Routine FIRhelper::DelayedPromoIcons() {
    co_await WaitForSeconds{kPromoIconsDelaySeconds};
    // Runs well after Awake, so it reads the list that fetchRemotePromoList may have stored.
    downLoadIconPromoGame();
}

void FIRhelper::checkCoty() {
    std::string country = GameHelper::HasInstance() ? GameHelper::Instance()->countryCode : std::string();
    // The match is exact and in lower case. An empty code, as when there is no GameHelper, lets
    // the game go on.
    if (country != "cn") return;
    // The game is not offered in this region. It quits instead of spinning forever.
    Debug::LogError("mysdk: fir checkCoty: region not served; the game stops");
    if (AdsHelper::HasInstance()) Destroy(AdsHelper::Instance());
    Application::Quit();
}

void FIRhelper::checkUpdate() {
    const int ver = PlayerPrefs::GetInt(kUpdateVer.name, kUpdateVer.def);
    const int status = PlayerPrefs::GetInt(kUpdateStatus.name, kUpdateStatus.def);
    // A negative value means no day is recorded; once written, the install day is not replaced by
    // later launches.
    if (PlayerPrefs::GetInt(kUpdateDayInstall.name, kUpdateDayInstall.def) < 0) {
        std::tm now = Clock::LocalNow();
        PlayerPrefs::SetInt(kUpdateDayInstall.name, SdkUtil::DayNumber(now));
    }
    // A prompt needs a published version and status; with the settings nothing writes, none is due.
    if (ver >= kUpdateVer.def && status == 1 &&
        !PlayerPrefs::GetString(kUpdateLink.name, kUpdateLink.def).empty())
        Debug::Log("mysdk: fir update available: " +
                   PlayerPrefs::GetString(kUpdateTitle.name, kUpdateTitle.def));
}
