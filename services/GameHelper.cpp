/*
 * Fills in the device identity at Awake, from the machine and the stored settings, and then has
 * AdsHelper configure itself in Start. Only the object that claimed the singleton does either.
 */
#include "services/GameHelper.h"

#include <fstream>

#include "data/PrefsKeys.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/AdsHelper.h"

using namespace PrefKeys;

namespace {

// The machine's stable identifier where the system keeps one.
std::string DeviceUniqueIdentifier() {
    std::ifstream in("/etc/machine-id");
    std::string id;
    // A missing file or an empty first line falls through to the fixed name, so the result is
    // never empty.
    if (in && std::getline(in, id) && !id.empty()) return id;
    return "desktop";
}

}  // namespace

void GameHelper::Awake() {
    // A second object stops here with its fields at their defaults, and m_isInstance keeps its
    // Start idle too.
    if (!ClaimInstance(this)) return;
    m_isInstance = true;
    deviceid = DeviceUniqueIdentifier();
    countryCode = PlayerPrefs::GetString(kCountryCode.name, kCountryCode.def);
    languageCode = PlayerPrefs::GetString(kLanguageCode.name, kLanguageCode.def);
    AdsIdentify = PlayerPrefs::GetString(kAdsIdentify.name, kAdsIdentify.def);
    // A zeroed advertising id means the user opted out: treat it as none.
    if (AdsIdentify.rfind("00000000-0000", 0) == 0) AdsIdentify.clear();
    // Only the language gets a substitute; an empty country code stays empty.
    if (languageCode.empty()) languageCode = "default";
    isAlowShowOpen = true;
}

void GameHelper::Start() {
    if (!m_isInstance) return;
    if (AdsHelper* ads = AdsHelper::Instance()) ads->configWithRegion();
}

void GameHelper::gotoLink(const std::string& url) {
    Debug::Log("mysdk: gotoLink url=" + url);
}

void GameHelper::gotoStore(const std::string& idapp) {
    Debug::Log("mysdk: gotoStore id=" + idapp);
}

void GameHelper::rate() {
    Debug::Log("mysdk: rate");
}
