/*
 * Turns each operation into a call on the bridge singleton, in many cases with a log line beside
 * it. Configuration reads depend on mDefaultDic, which InitSDK fills, so InitSDK must come first
 * or the defaults sent are empty text, 0 and false. Ad requests store their callbacks in the
 * shared slots of MRXSDKCallback before the bridge is asked to show anything. Level numbers are
 * turned into text so that both forms of a notification take one path.
 */
#include "publisher/MRXSDKNative.h"

#include <fmt/format.h>

#include "engine/log/Debug.h"
#include "publisher/MRXNativeInterface.h"
#include "publisher/MRXParams.h"
#include "publisher/MRXSDKCallback.h"
#include "publisher/MRXUtils.h"

namespace {
MRXNativeInterface& Bridge() {
    return MRXNativeInterface::Instance();
}

// Text that ParseDecimalInt rejects counts as 0, including the empty text tableDefault returns for
// an unknown key. So " 12 " gives 12, while "1.5" and "true" give 0.
int ParseOrZero(const std::string& text) {
    int v = 0;
    return ParseDecimalInt(text, v) ? v : 0;
}
}  // namespace

// The table is filled only after the bridge's Init returns; a configuration read made before that
// point goes out with an empty default.
void MRXSDKNative::InitSDK(std::function<void()> initCallback) {
    Bridge().Init(std::move(initCallback));
    FillDefaultDic();
}

// Merges the two parameter tables, and the first entry for a key wins. MRXParams is added first,
// so its value hides one under the same key in MirraInnerParams; swapping the two add calls would
// change defaults. Keys already present are skipped, so a second InitSDK creates no duplicates.
void MRXSDKNative::FillDefaultDic() {
    auto add = [this](const OnlineParamTable& table) {
        for (const auto& [key, value] : table) {
            bool present = false;
            for (const auto& entry : mDefaultDic) present = present || entry.first == key;
            if (!present) mDefaultDic.emplace_back(key, value);
        }
    };
    add(MRXParams::OnlineParamDic());
    add(MirraInnerParams::OnlineParamDic());
}

// Searches in table order and stops at the first match. An unknown key and a key whose default is
// empty both return empty text, and the log line looks the same for both.
std::string MRXSDKNative::tableDefault(const std::string& key) const {
    std::string value;
    for (const auto& entry : mDefaultDic) {
        if (entry.first == key) {
            value = entry.second;
            break;
        }
    }
    Debug::Log(fmt::format("getConfigDefaultValue, _key : {} , tDefault : {}", key, value));
    return value;
}

void MRXSDKNative::SetGameFocusListener(std::function<void(bool)> listener) {
    Bridge().SetGameFocusListener(std::move(listener));
}

// The bridge answers with text, either a channel name or its number; text that ParseAppChannel
// does not recognise becomes None.
AppChannel MRXSDKNative::GetChannel() {
    return ParseAppChannel(Bridge().GetChannel());
}
void MRXSDKNative::ShowBanner(int pos) {
    Bridge().showBannerAd(pos);
}
void MRXSDKNative::HideBanner() {
    Bridge().hideBannerAd();
}

void MRXSDKNative::ShowNative(const std::string& pos, float x, float y, float width, float height) {
    Bridge().ShowNative(pos, x, y, width, height);
}

void MRXSDKNative::HideNative() {
    Bridge().HideNative();
}
bool MRXSDKNative::IsNativeReady() {
    return Bridge().IsNativeReady();
}

void MRXSDKNative::PlayInterstitialAd(const std::string& pos, std::function<void()> callback,
                                      IVADType ivType) {
    // There is one slot for interstitials, so a new request replaces the callback of an earlier
    // one. It is set before the bridge call so that it is in place if the SDK answers during that
    // call.
    MRXSDKCallback::mInterAdCallback = std::move(callback);
    Bridge().showInterstitialAd(pos, static_cast<int>(ivType));
}

void MRXSDKNative::PlayRewardAd(const std::string& pos, std::function<void(bool)> rewardCallback,
                                std::function<void()> playFailedCallback) {
    // Both slots are overwritten, even with empty functions. Otherwise a failure callback left
    // from an earlier request could fire for this one.
    MRXSDKCallback::mRewardCallback = std::move(rewardCallback);
    MRXSDKCallback::mRewardShowFailedCallback = std::move(playFailedCallback);
    Bridge().showRewardAd(pos, -1);
}

// Fills the same two slots as the other overload, so a request through either one replaces the
// callbacks of the other.
void MRXSDKNative::PlayRewardAd(const std::string& pos, std::function<void(bool)> rewardCallback,
                                std::function<void()> playFailedCallback, const Dictionary& extraEvent) {
    MRXSDKCallback::mRewardCallback = std::move(rewardCallback);
    MRXSDKCallback::mRewardShowFailedCallback = std::move(playFailedCallback);
    Bridge().showRewardAd(pos, -1, extraEvent);
}

bool MRXSDKNative::IsReadyRewardAd() {
    return Bridge().isRewardAdReady();
}
bool MRXSDKNative::IsReadyInterstitialAd() {
    return Bridge().isInterstitialAdReady();
}

void MRXSDKNative::LogEvent(const std::string& name) {
    Debug::Log("[MRXSDKNative] logEvent : " + name);
    Bridge().onEvent(name);
}

void MRXSDKNative::LogEvent(const std::string& name, const std::string& key, const std::string& value) {
    Debug::Log(fmt::format("[MRXSDKNative] logEvent : {} , _key : {} , _value : {}", name, key, value));
    Bridge().onEvent(name, key, value);
}

void MRXSDKNative::LogEvent(const std::string& name, const std::string& key01, const std::string& value01,
                            const std::string& key02, const std::string& value02) {
    Debug::Log(
        fmt::format("[MRXSDKNative] logEvent : {} , _key01 : {} , _value01 : {} , _key2 : {} , _value02 : {}",
                    name, key01, value01, key02, value02));
    Bridge().onEvent(name, key01, value01, key02, value02);
}

void MRXSDKNative::LogEvent(const std::string& name, const Dictionary& eventDic) {
    Debug::Log(fmt::format("[MRXSDKNative] logEvent : {} , _eventDic.count : {}", name, eventDic.size()));
    Bridge().onEvent(name, eventDic);
}

// Level 5 becomes "5" and takes the text overload, so both forms log and report alike.
void MRXSDKNative::NotifyGameStart(int level) {
    NotifyGameStart(std::to_string(level));
}

void MRXSDKNative::NotifyGameStart(const std::string& level) {
    Debug::Log("[MRXSDKNative] NotifyGameStart _level : " + level);
    Bridge().LevelStart(level);
}

bool MRXSDKNative::NotifyGameEnd(int level, bool win) {
    return NotifyGameEnd(std::to_string(level), win);
}

bool MRXSDKNative::NotifyGameEnd(const std::string& level, bool win) {
    Debug::Log(fmt::format("[MRXSDKNative] NotifyGameEnd _level : {} , _win : {}", level, BoolText(win)));
    Bridge().LevelEnd(level, win);
    // The result is fixed: true means the level end was passed on, not that the SDK accepted it.
    return true;
}

void MRXSDKNative::LogRewardAdBtnShow(const std::string& pos) {
    Debug::Log("[MRXSDKNative] LogRewardAdBtnShow _pos : " + pos);
    Bridge().onEvent(MRXStringEvent::Event_Sort_MRXInner_ad_button_show,
                     MRXStringEvent::Event_Type_MRXInner_ad_position, pos);
}

// The name is used for the log alone. The bridge receives the enum's integer, for example 2 for
// FirstOperateGame, so renumbering the enum would change what is reported.
void MRXSDKNative::LogTrackingEvent(TrackingEventType type) {
    Debug::Log(std::string("[MRXSDKNative] LogTrackingEvent _eventType : ") + TrackingEventTypeName(type));
    Bridge().LogTrackingEvent(static_cast<int>(type));
}

// The caller's default is not sent: the SDK always gets the shipped table's value.
std::string MRXSDKNative::GetConfigStr(const std::string& key, const std::string&) {
    // The table lookup runs and logs first, then the bridge picks the final value, which the next
    // line logs.
    std::string result = Bridge().GetConfigString(key, tableDefault(key));
    Debug::Log(fmt::format("[MRXSDKNative] tempOnline , _key : {} , tempOnline : {}", key, result));
    return result;
}

// The caller's default is ignored here too. For a key missing from the table the SDK is given 0,
// even when the caller passed 30.
int MRXSDKNative::GetConfigInt(const std::string& key, int) {
    int result = Bridge().GetConfigInt(key, ParseOrZero(tableDefault(key)));
    Debug::Log(fmt::format("[MRXSDKNative] GetConfigInt , _key : {} , tempInt : {}", key, result));
    return result;
}

bool MRXSDKNative::GetConfigBool(const std::string& key, bool) {
    // Only a nonzero decimal number makes the default true: "1" and "-3" do, while "0", "true" and
    // a missing key give false.
    bool result = Bridge().GetConfigBool(key, ParseOrZero(tableDefault(key)) != 0);
    Debug::Log(
        fmt::format("[MRXSDKNative] GetConfigBool , _key : {} , tBoolValue : {}", key, BoolText(result)));
    return result;
}

void MRXSDKNative::Review() {
    Debug::Log("[MRXSDKNative] Review");
    Bridge().Review();
}

void MRXSDKNative::OpenPrivacyURL() {
    Debug::Log("[MRXSDKNative] OpenPrivacyURL");
    Bridge().OpenPrivacyURL();
}

void MRXSDKNative::OpenUserTermURL() {
    Debug::Log("[MRXSDKNative] OpenUserTermURL");
    Bridge().OpenUserTermURL();
}

void MRXSDKNative::OpenMoreGame() {
    Debug::Log("[MRXSDKNative] OpenMoreGame");
    Bridge().OpenMoreGame();
}

void MRXSDKNative::OpenPolicyPop() {
    Debug::Log("[MRXSDKNative] OpenPolicyPop");
    Bridge().OpenPolicyPop();
}

// Takes the MRXUtils route instead of the bridge, so a change to how pages open belongs there.
void MRXSDKNative::OpenUrlByBrowser(const std::string& url) {
    MRXUtils::OpenBrowserUrl(url);
}

// Folds type and intensity into the one number the bridge takes. Type 2 at intensity 0.5 gives 3 *
// 0.5 * 10 = 15 plus 2 * 2 * 20 = 80, so 95. The inner cast drops the fraction before the type
// term is added: type 0 at 0.25 gives 2.5, which becomes 2.
long long MRXSDKNative::ShakeValue(int type, float intensity) {
    return static_cast<long long>(static_cast<int>((type + 1) * intensity * 10.0f)) + type * type * 20;
}

void MRXSDKNative::Shake(int type, float intensity) {
    Bridge().shake(ShakeValue(type, intensity));
}
