/*
 * Forwards publisher operations to one Java singleton, which the constructor fetches once and
 * keeps in jo. A method hands CallJava the name of its Java counterpart and the arguments;
 * CallJava makes the call, logs a failure and supplies a fallback value. The show and load calls
 * return nothing, so callbacks have to be registered for their outcome, and Init does that before
 * it starts the SDK. Java methods are named by string, so a rename on either side compiles here
 * and shows up only at run time.
 */
#include "publisher/MRXNativeInterfaceAndroid.h"

#include <fmt/format.h>

#include <exception>
#include <memory>

#include "engine/android/JavaHashMap.h"
#include "engine/log/Debug.h"
#include "publisher/AndroidCallbackProxies.h"
#include "publisher/Loom.h"
#include "publisher/MRXSDKCallback.h"
#include "publisher/MRXTypes.h"

// The class handle serves only the getInstance lookup and is disposed right after it, while jo
// keeps the instance for later calls. A null instance is logged but does not stop construction, so
// the object exists either way.
MRXNativeInterfaceAndroid::MRXNativeInterfaceAndroid() {
    AndroidJavaClass cls(kJavaClass);
    jo = cls.CallStatic<AndroidJavaObject>("getInstance");
    cls.Dispose();
    if (jo.IsNull())
        Debug::LogError(
            fmt::format("MRXNativeInterfaceAndroid: no {} instance; native calls will fail", kJavaClass));
}

// The template body sits in this source file, so calls to it belong here too. Choose R to match
// what the Java method returns, because R also decides the value a caller gets after a failure.
template <class R, class... A>
R MRXNativeInterfaceAndroid::CallJava(const char* method, const A&... args) {
    try {
        if constexpr (std::is_void_v<R>) {
            jo.Call<void>(method, args...);
        } else {
            return jo.Call<R>(method, args...);
        }
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("MRXNativeInterfaceAndroid: {} failed: {}", method, e.what()));
    } catch (...) {
        // Something thrown that is not a std::exception has no what(), so only the method name can
        // be logged.
        Debug::LogError(fmt::format("MRXNativeInterfaceAndroid: {} failed", method));
    }
    // With a non-void R this is reached only after a failure, since success has already returned.
    // R{} gives false, 0 or an empty string: a failed isRewardAdReady therefore reads as "not
    // ready".
    if constexpr (!std::is_void_v<R>) return R{};
}

void MRXNativeInterfaceAndroid::Init(std::function<void()> initCallback) {
    // The reports of the SDK are queued through Loom, which must exist on the main thread first.
    Loom::Initialize();
    // The markers show how far Init got. A failing registration does not break the sequence,
    // because CallJava swallows the exception; its error line then stands between two markers.
    Debug::Log("init ----- 00");
    // Stored before the first Java call, so the action is already in its slot when the SDK starts.
    MRXSDKCallback::mInitCallback = std::move(initCallback);
    Debug::Log("init ----- 01");
    // Banner, interstitial and reward proxies are registered ahead of "init", so that events
    // raised during start-up have a receiver. The video proxy is not among them and is left to
    // setVideoAdCallback.
    SetBannerAdCallback(std::make_shared<AndroidBannerADMRXAdCallback>());
    Debug::Log("init ----- 01 ------- a");
    setInterstitalAdCallback(std::make_shared<AndroidInterADMRXAdCallback>());
    Debug::Log("init ----- 01 ------- b");
    SetRewardAdCallback(std::make_shared<AndroidRewardADMRXAdCallback>());
    Debug::Log("init ----- 01 ------- c");
    // Starts the SDK, which must stay the last step. Init keeps no reference of its own to the
    // proxy; JavaProxyRef takes over the shared pointer.
    CallJava("init", JavaProxyRef(std::make_shared<AndroidProxyCallback>()));
    Debug::Log("init ----- 02");
}

std::string MRXNativeInterfaceAndroid::GetChannel() {
    return CallJava<std::string>("getChannel");
}

void MRXNativeInterfaceAndroid::ShowNative(const std::string& nativePos, float x, float y, float width,
                                           float height) {
    // The Java side takes whole numbers, and the casts cut toward zero: 12.9 becomes 12 and -0.5
    // becomes 0. The floats must fit an int, as C++ leaves the conversion undefined otherwise.
    CallJava("showNative", nativePos, static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
             static_cast<int>(height));
}

void MRXNativeInterfaceAndroid::HideNative() {
    CallJava("hideNative");
}
bool MRXNativeInterfaceAndroid::IsNativeReady() {
    return CallJava<bool>("isNativeReady");
}
void MRXNativeInterfaceAndroid::showBannerAd(int pos) {
    CallJava("showBannerAd", pos);
}
void MRXNativeInterfaceAndroid::hideBannerAd() {
    CallJava("hideBannerAd");
}
void MRXNativeInterfaceAndroid::showInterstitialAd() {
    CallJava("showInterstitialAd");
}

// Shares its Java name with the overload without arguments; the argument list alone tells the two
// calls apart.
void MRXNativeInterfaceAndroid::showInterstitialAd(const std::string& adPos, int ivType) {
    CallJava("showInterstitialAd", adPos, ivType);
}

void MRXNativeInterfaceAndroid::showRewardAd(const std::string& adPos, int itemCount) {
    CallJava("showRewardAd", adPos, itemCount);
}

void MRXNativeInterfaceAndroid::showRewardAd(const std::string& adPos, int itemCount,
                                             const Dictionary& extraEvent) {
    // The dictionary has to cross as a Java map object, so it is converted first and passed as a
    // third argument to the same Java name.
    CallJava("showRewardAd", adPos, itemCount, JavaObjectRef(JavaHashMap::FromStrings(extraEvent)));
}

void MRXNativeInterfaceAndroid::showVideoAd(const std::string& adPos, int itemCount) {
    CallJava("showVideoAd", adPos, itemCount);
}

bool MRXNativeInterfaceAndroid::isBannerAdReady() {
    return CallJava<bool>("isBannerAdReady");
}
bool MRXNativeInterfaceAndroid::isInterstitialAdReady() {
    return CallJava<bool>("isInterstitialAdReady");
}
bool MRXNativeInterfaceAndroid::isRewardAdReady() {
    return CallJava<bool>("isRewardAdReady");
}
bool MRXNativeInterfaceAndroid::isVideoAdReady() {
    return CallJava<bool>("isVideoAdReady");
}
void MRXNativeInterfaceAndroid::SetBannerAdCallback(JavaProxyRef p) {
    CallJava("setBannerAdCallback", p);
}
// The spelling "Interstital" is part of the Java method name used for the call, so correcting it
// only here would break the registration.
void MRXNativeInterfaceAndroid::setInterstitalAdCallback(JavaProxyRef p) {
    CallJava("setInterstitalAdCallback", p);
}
void MRXNativeInterfaceAndroid::SetRewardAdCallback(JavaProxyRef p) {
    CallJava("setRewardAdCallback", p);
}
void MRXNativeInterfaceAndroid::setVideoAdCallback(JavaProxyRef p) {
    CallJava("setVideoAdCallback", p);
}
// Returns before anything is known about the ad; isInterstitialAdReady tells whether one can be
// shown. The reward and video loads pair with their own ready checks in the same way.
void MRXNativeInterfaceAndroid::loadInterstitialAD() {
    CallJava("loadInterstitialAD");
}
void MRXNativeInterfaceAndroid::loadRewardAD() {
    CallJava("loadRewardAD");
}
void MRXNativeInterfaceAndroid::loadVideoAD() {
    CallJava("loadVideoAD");
}
void MRXNativeInterfaceAndroid::onEvent(const std::string& name) {
    CallJava("onEvent", name);
}

void MRXNativeInterfaceAndroid::onEvent(const std::string& name, const std::string& key01,
                                        const std::string& value01) {
    CallJava("onEvent", name, key01, value01);
}

void MRXNativeInterfaceAndroid::onEvent(const std::string& name, const std::string& key01,
                                        const std::string& value01, const std::string& key02,
                                        const std::string& value02) {
    CallJava("onEvent", name, key01, value01, key02, value02);
}

void MRXNativeInterfaceAndroid::onEvent(const std::string& name, const Dictionary& keyValues) {
    // A fresh java.util.HashMap, filled entry by entry as the Java side expects.
    AndroidJavaObject map("java.util.HashMap");
    // Java's put returns the value it replaced, so the call names a return type instead of void
    // and drops the result.
    for (const auto& [key, value] : keyValues) map.Call<JavaValue>("put", key, value);
    CallJava("onEvent", name, map);
}

void MRXNativeInterfaceAndroid::LevelStart(const std::string& levelId) {
    CallJava("levelStart", levelId);
}
void MRXNativeInterfaceAndroid::LevelEnd(const std::string& levelId, bool isSucc) {
    CallJava("levelEnd", levelId, isSucc);
}
// Unlike its neighbours, this Java name starts with a capital letter, and the case matters.
void MRXNativeInterfaceAndroid::LogTrackingEvent(int eventType) {
    CallJava("LogTrackingEvent", eventType);
}

int MRXNativeInterfaceAndroid::GetConfigInt(const std::string& key, int defaultValue) {
    Debug::Log(fmt::format("int _key : {} , _defaultValue : {}", key, defaultValue));
    return CallJava<int>("getConfigInt", key, defaultValue);
}

std::string MRXNativeInterfaceAndroid::GetConfigString(const std::string& key,
                                                       const std::string& defaultValue) {
    Debug::Log(fmt::format("string _key : {} , _defaultValue : {}", key, defaultValue));
    return CallJava<std::string>("getConfigString", key, defaultValue);
}

bool MRXNativeInterfaceAndroid::GetConfigBool(const std::string& key, bool defaultValue) {
    Debug::Log(fmt::format("bool _key : {} , _defaultValue : {}", key, BoolText(defaultValue)));
    return CallJava<bool>("getConfigBool", key, defaultValue);
}

void MRXNativeInterfaceAndroid::Review() {
    CallJava("review");
}
// For the page and dialog calls the Java names differ from the C++ ones, so search for the string,
// not the method name, when tracing them.
void MRXNativeInterfaceAndroid::OpenPrivacyURL() {
    CallJava("openPrivacy");
}
void MRXNativeInterfaceAndroid::OpenUserTermURL() {
    CallJava("openAgreement");
}
void MRXNativeInterfaceAndroid::OpenPolicyPop() {
    CallJava("openPrivacyDialog");
}
void MRXNativeInterfaceAndroid::OpenMoreGame() {
    CallJava("moreGames");
}
// The value stays 64 bits wide, which is the width of a Java long.
void MRXNativeInterfaceAndroid::shake(long long value) {
    CallJava("shake", value);
}
void MRXNativeInterfaceAndroid::cancelShake() {
    CallJava("cancelShake");
}
// The SDK's dialog takes the title only.
void MRXNativeInterfaceAndroid::dialogTips(const std::string& title, const std::string&) {
    CallJava("dialogTips", title);
}
void MRXNativeInterfaceAndroid::openUrlBrowser(const std::string& url) {
    CallJava("openUrlBrowser", url);
}
void MRXNativeInterfaceAndroid::openWebUrl(const std::string& url) {
    CallJava("openWebUrl", url);
}
// The SDK's toast takes no argument.
void MRXNativeInterfaceAndroid::toast(const std::string&) {
    CallJava("toast");
}
void MRXNativeInterfaceAndroid::pushMsg() {
    CallJava("pushMsg");
}
