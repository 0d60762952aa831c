// The ad settings (assets/sdk/ad_config.json), the remote configuration (sdk/remote_config.json)
// and the stored interstitial intervals ("cf_full_numover"), all from the same input. What must
// hold: no crash; settings stay within their ranges; every remote key answers without wrapping.
#include <climits>
#include <cmath>

#include "publisher/DesktopSdk.h"
#include "services/ObjectAdsCf.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text = fuzz::Text(data, size);

    DesktopSdkSettings s = DesktopSdk::ParseSettings(text, "fuzz");
    for (float v : {s.interstitialSeconds, s.rewardedSeconds})
        FUZZ_CHECK(std::isfinite(v) && v >= 0 && v <= 600, "an ad length out of range");
    for (float v : {s.initDelaySeconds, s.reportDelaySeconds})
        FUZZ_CHECK(std::isfinite(v) && v >= 0 && v <= 60, "a delay out of range");

    std::map<std::string, RemoteValue> remote = DesktopSdk::ParseRemoteConfig(text, "fuzz");
    std::vector<std::string> keys;
    for (const auto& [k, v] : remote) {
        keys.push_back(k);
        if (v.kind == RemoteValue::Kind::Integer)
            FUZZ_CHECK(v.text == std::to_string(v.integer), "a remote integer changed on the way in");
    }
    DesktopSdk sdk(s, std::move(remote), false);
    for (const std::string& k : keys) {
        sdk.ConfigInt(k, 3);
        sdk.ConfigString(k, "d");
        sdk.ConfigBool(k, true);
    }

    ObjectAdsCf cf;
    cf.SetIntervals(text);
    for (const IntervalLevelShowfull& e : cf.listIntervalShow)
        FUZZ_CHECK(e.startlevel < e.endLevel && e.deltal4Show != -1, "a malformed interval was kept");
    for (int level : {INT_MIN, -1, 0, 1, 5, 100, INT_MAX}) cf.NumoverForLevel(level);
    return 0;
}
