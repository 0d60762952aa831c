/*
 * Plays the part of the publisher's Java SDK on the desktop: calls arrive through the method table
 * in Definition, change a little state under m_mutex and answer through listener proxies. Report
 * posts each answer to the worker, which a per-frame driver steps unless it runs freely. A
 * full-screen ad starts in ShowInterstitial or ShowRewarded, is held in m_showing while its
 * overlay plays, and ends in FinishAd. Settings and remote values are parsed from JSON beforehand,
 * and bad entries fall back to defaults.
 */
#include "publisher/DesktopSdk.h"

#include <fmt/format.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <thread>

#include "common/Singleton.h"
#include "engine/android/JavaHashMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/DesktopAdOverlay.h"
#include "publisher/DesktopAdTarget.h"
#include "publisher/MRXTypes.h"
#include "publisher/ProcessSlot.h"

namespace {

using json = nlohmann::json;

constexpr const char* kPrefix = "[DesktopSdk] ";
// Ads and delays in the file are seconds of a stand-in; past these they only hang the game.
constexpr double kMaxAdSeconds = 600;
constexpr double kMaxDelaySeconds = 60;
// Goes with every onLoadFail report; onShowFail carries AdShowFailCodeType values instead.
constexpr int kNoFillCode = 3;

ProcessSlot<DesktopSdk> g_current;
// Starts as the thread that initializes this variable and is replaced by the one that constructs a
// DesktopSdk. The SDK therefore has to be constructed on the main thread, or overlays and the
// driver would be refused there. It is atomic because other threads compare themselves with it.
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};

}  // namespace

bool OnDesktopMainThread() {
    return std::this_thread::get_id() == g_mainThread.load();
}

// Steps the SDK once per frame in headless runs; lives on a kept object so a new engine gets a new one.
class DesktopSdkDriver : public MirraSingleton<DesktopSdkDriver> {
public:
    void Awake() override {
        if (Engine* engine = Engine::Current())
            m_callback = engine->AddFrameCallback([] {
                // Both current objects are looked up every frame, so a replaced one is picked up
                // and a missing one skipped. Unscaled time lets reports come due while the game
                // has stopped its own clock.
                if (auto sdk = DesktopSdk::Current()) sdk->Step(Time::unscaledDeltaTime());
                if (auto target = DesktopAdTarget::Current()) target->Step(Time::unscaledDeltaTime());
            });
    }
    void OnDestroy() override {
        // 0 means that nothing was registered, as when Awake found no engine. The engine may also
        // be gone by now, hence the second check.
        if (m_callback == 0) return;
        if (Engine* engine = Engine::Current()) engine->RemoveFrameCallback(m_callback);
        m_callback = 0;
    }

private:
    int m_callback = 0;
};

namespace {

// A missing key keeps the default silently; a wrong type or range keeps it and logs an error.
// Types other than bool and float are read as strings.
template <class T>
void ReadField(const json& doc, const char* name, T& field, const std::string& source,
               double maxSeconds = 0) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>) {
        ok = it->is_boolean();
        if (ok) field = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, float>) {
        // Both limits are inclusive: with a maximum of 600, 600 is taken while 700 and -1 are
        // rejected. The default maximum of 0 would accept nothing but 0, so a float field has to
        // pass its own.
        ok = it->is_number() && it->template get<double>() >= 0 && it->template get<double>() <= maxSeconds;
        if (ok) field = it->template get<float>();
    } else {
        ok = it->is_string();
        if (ok) field = it->template get<std::string>();
    }
    if (!ok)
        Debug::LogError(fmt::format("{}{}: \"{}\" has a bad value {}; using the default", kPrefix, source,
                                    name, it->dump()));
}

}  // namespace

DesktopSdk::DesktopSdk(DesktopSdkSettings settings, std::map<std::string, RemoteValue> remote,
                       bool freeRunning)
    : JavaObjectImpl(kClassName),
      m_settings(std::move(settings)),
      m_remote(std::move(remote)),
      m_worker(freeRunning) {
    g_mainThread.store(std::this_thread::get_id());
}

DesktopSdk::~DesktopSdk() = default;

std::shared_ptr<DesktopSdk> DesktopSdk::Current() {
    return g_current.Get();
}

void DesktopSdk::SetCurrent(std::shared_ptr<DesktopSdk> sdk) {
    g_current.Set(std::move(sdk));
}

DesktopSdkSettings DesktopSdk::ParseSettings(const std::string& text, const std::string& source) {
    DesktopSdkSettings s;
    // The last argument turns exceptions off, so broken text gives a discarded value, tested
    // below, instead of a throw.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError(
            fmt::format("{}{} is not a JSON object; using the default ad settings", kPrefix, source));
        return s;
    }
    // Fields are read independently, so one bad value does not cost the others.
    ReadField(doc, "fill", s.fill, source);
    ReadField(doc, "reward", s.reward, source);
    ReadField(doc, "interstitialSeconds", s.interstitialSeconds, source, kMaxAdSeconds);
    ReadField(doc, "rewardedSeconds", s.rewardedSeconds, source, kMaxAdSeconds);
    ReadField(doc, "initDelaySeconds", s.initDelaySeconds, source, kMaxDelaySeconds);
    ReadField(doc, "reportDelaySeconds", s.reportDelaySeconds, source, kMaxDelaySeconds);
    ReadField(doc, "channel", s.channel, source);
    ReadField(doc, "bannerReady", s.bannerReady, source);
    ReadField(doc, "nativeReady", s.nativeReady, source);
    ReadField(doc, "initFails", s.initFails, source);
    return s;
}

// Keeps each value with its JSON kind and a text form. The kind decides which readers accept it;
// the text serves ConfigString and the error messages.
std::map<std::string, RemoteValue> DesktopSdk::ParseRemoteConfig(const std::string& text,
                                                                 const std::string& source) {
    std::map<std::string, RemoteValue> out;
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError(fmt::format("{}{} is not a JSON object; remote configuration answers the defaults",
                                    kPrefix, source));
        return out;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        RemoteValue v;
        const json& j = it.value();
        if (j.is_string()) {
            v.kind = RemoteValue::Kind::Text;
            v.text = j.get<std::string>();
        } else if (j.is_boolean()) {
            v.kind = RemoteValue::Kind::Boolean;
            v.boolean = j.get<bool>();
            v.text = v.boolean ? "true" : "false";
        } else if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(LLONG_MAX)) {
            // Read as a signed number it would wrap (2^64 - 1 to -1) and pass for a valid answer.
            Debug::LogError(fmt::format("{}{}: \"{}\" = {} is out of range; its readers get their default",
                                        kPrefix, source, it.key(), j.dump()));
            v.kind = RemoteValue::Kind::Other;
            v.text = j.dump();
        } else if (j.is_number_integer()) {
            v.kind = RemoteValue::Kind::Integer;
            v.integer = j.get<long long>();
            v.text = std::to_string(v.integer);
        } else if (j.is_number()) {
            v.kind = RemoteValue::Kind::Real;
            v.real = j.get<double>();
            v.text = j.dump();
        } else {
            // Null, arrays and objects land here; the typed readers answer their default for them.
            v.kind = RemoteValue::Kind::Other;
            v.text = j.dump();
        }
        out.emplace(it.key(), std::move(v));
    }
    return out;
}

void DesktopSdk::Step(double seconds) {
    m_worker.Step(seconds);
}

// Takes m_mutex itself, so the methods here call it before they take the lock.
void DesktopSdk::Called(const std::string& call) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(call);
}

std::vector<std::string> DesktopSdk::CallLog() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

bool DesktopSdk::adShowing() const {
    std::lock_guard lock(m_mutex);
    return m_showing.id != 0;
}

bool DesktopSdk::bannerVisible() const {
    std::lock_guard lock(m_mutex);
    return m_bannerVisible;
}

DesktopSdk::Counters DesktopSdk::counters() const {
    std::lock_guard lock(m_mutex);
    return m_counters;
}

bool DesktopSdk::initialized() const {
    std::lock_guard lock(m_mutex);
    return m_initialized;
}

void EnsureDesktopSdkDriver() {
    // Does nothing off the main thread or without an engine. The SDK's entry points ask again on
    // later calls, so the driver appears once one of them comes on the main thread.
    if (!OnDesktopMainThread() || !Engine::Current()) return;
    DesktopSdkDriver::Instance();
}

void DesktopSdk::EnsureDriver() {
    if (!m_worker.freeRunning()) EnsureDesktopSdkDriver();
}

// Returns null for a slot that was never set, which Report accepts. It locks, so callers fetch the
// proxy before entering their own locked block.
JavaProxyRef DesktopSdk::Proxy(const std::string& slot) const {
    std::lock_guard lock(m_mutex);
    auto it = m_proxies.find(slot);
    return it == m_proxies.end() ? nullptr : it->second;
}

JavaProxyRef DesktopSdk::ProxyFor(DesktopAdKind kind) const {
    switch (kind) {
        case DesktopAdKind::Interstitial:
            return Proxy("interstitial");
        case DesktopAdKind::Video:
            // Without a listener of its own, a video ad reports to the rewarded one.
            if (JavaProxyRef p = Proxy("video")) return p;
            return Proxy("reward");
        default:
            return Proxy("reward");
    }
}

// Takes no lock, because the show methods call it while holding m_mutex. The proxy is fixed when
// the report is posted: replacing a listener during the delay does not redirect it.
void DesktopSdk::Report(double delay, const JavaProxyRef& proxy, const std::string& method, JavaArgs args) {
    // A device SDK without a listener for a kind simply has no one to tell.
    if (!proxy) return;
    m_worker.Post(delay,
                  [proxy, method, args = std::move(args)] { JavaRuntime::InvokeProxy(proxy, method, args); });
}

void DesktopSdk::Init(const JavaProxyRef& callback) {
    Called("init");
    EnsureDriver();
    {
        std::lock_guard lock(m_mutex);
        // Kept beyond the init report, since pauseGame and resumeGame go to this listener as well.
        m_proxies["init"] = callback;
        // Set at once, ahead of the report: with a delay of 2 s, initialized() is already true
        // while onInitSuccess is still 2 s away.
        m_initialized = !m_settings.initFails;
    }
    Debug::Log(fmt::format("{}init; reporting {} in {} s", kPrefix,
                           m_settings.initFails ? "failure" : "success", m_settings.initDelaySeconds));
    Report(m_settings.initDelaySeconds, callback, m_settings.initFails ? "onInitFail" : "onInitSuccess");
}

std::string DesktopSdk::GetChannel() {
    Called("getChannel");
    return m_settings.channel;
}

void DesktopSdk::ShowBanner(int pos) {
    Called(fmt::format("showBannerAd({})", pos));
    EnsureDriver();
    JavaProxyRef banner = Proxy("banner");
    // A banner needs both settings. A refusal leaves the visible flag alone, and the position is
    // only logged.
    if (!m_settings.fill || !m_settings.bannerReady) {
        Report(m_settings.reportDelaySeconds, banner, "onLoadFail", {kNoFillCode, std::string("no fill")});
        return;
    }
    bool wasVisible;
    {
        std::lock_guard lock(m_mutex);
        // Reading and setting under one lock lets only the first of several calls report. Showing
        // a visible banner again is silent; after HideBanner, onLoaded and onShow are sent anew.
        wasVisible = m_bannerVisible;
        m_bannerVisible = true;
    }
    if (wasVisible) return;
    Report(0, banner, "onLoaded");
    Report(0, banner, "onShow");
}

void DesktopSdk::HideBanner() {
    Called("hideBannerAd");
    std::lock_guard lock(m_mutex);
    m_bannerVisible = false;
}

// Needs no earlier load: fill alone decides whether an ad exists. The type is only logged.
void DesktopSdk::ShowInterstitial(const std::string& pos, int ivType) {
    Called(fmt::format("showInterstitialAd({},{})", pos, ivType));
    EnsureDriver();
    JavaProxyRef inter = Proxy("interstitial");
    uint64_t id = 0;
    {
        std::lock_guard lock(m_mutex);
        // Tested before fill, so with both problems the listener hears that another ad is showing.
        if (m_showing.id != 0) {
            ++m_counters.showFailures;
            Report(m_settings.reportDelaySeconds, inter, "onShowFail",
                   {static_cast<int>(AdShowFailCodeType::AdIsReadyCannotShow),
                    std::string("another ad is showing")});
            return;
        }
        if (!m_settings.fill) {
            ++m_counters.showFailures;
            Report(m_settings.reportDelaySeconds, inter, "onShowFail",
                   {static_cast<int>(AdShowFailCodeType::AdIsNotReady), std::string("no fill")});
            return;
        }
        id = m_nextAdId++;
        // Claims the screen in the same locked block as the check, so a second call cannot slip
        // between them. A nonzero id marks an ad as showing.
        m_showing = {id, DesktopAdKind::Interstitial, pos};
        ++m_counters.interstitialsShown;
    }
    Debug::Log(fmt::format("{}interstitial {} for {} s", kPrefix, pos, m_settings.interstitialSeconds));
    // The game is told to pause before the ad's own listener hears onShow; FinishAd closes the
    // pair with resumeGame as its last report.
    Report(0, Proxy("init"), "pauseGame");
    Report(0, inter, "onShow");
    // Off the main thread no overlay is built, and the ad stays current until FinishAd is called
    // with its id. The weak reference keeps the overlay from extending the SDK's life.
    if (OnDesktopMainThread())
        DesktopAdOverlay::Show(weak_from_this(), id, DesktopAdKind::Interstitial,
                               m_settings.interstitialSeconds);
}

// Serves rewarded and video ads alike: both take rewardedSeconds and count as rewardedShown. The
// kind chooses the listener and the logged name; the item count is only logged.
void DesktopSdk::ShowRewarded(DesktopAdKind kind, const std::string& pos, int itemCount) {
    Called(fmt::format("{}({},{})", kind == DesktopAdKind::Video ? "showVideoAd" : "showRewardAd", pos,
                       itemCount));
    EnsureDriver();
    JavaProxyRef proxy = ProxyFor(kind);
    uint64_t id = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_showing.id != 0) {
            ++m_counters.showFailures;
            Report(m_settings.reportDelaySeconds, proxy, "onShowFail",
                   {static_cast<int>(AdShowFailCodeType::AdIsReadyCannotShow),
                    std::string("another ad is showing")});
            return;
        }
        if (!m_settings.fill) {
            ++m_counters.showFailures;
            // No fill sends two reports here, load failure and then show failure, where an
            // interstitial sends only the show failure.
            Report(m_settings.reportDelaySeconds, proxy, "onLoadFail", {kNoFillCode, std::string("no fill")});
            Report(m_settings.reportDelaySeconds, proxy, "onShowFail",
                   {static_cast<int>(AdShowFailCodeType::AdIsNotReady), std::string("no fill")});
            return;
        }
        id = m_nextAdId++;
        // The kind is stored because FinishAd receives only the id and needs it to find the
        // listener.
        m_showing = {id, kind, pos};
        ++m_counters.rewardedShown;
    }
    Debug::Log(fmt::format("{}rewarded {} for {} s", kPrefix, pos, m_settings.rewardedSeconds));
    Report(0, Proxy("init"), "pauseGame");
    Report(0, proxy, "onShow");
    if (OnDesktopMainThread()) DesktopAdOverlay::Show(weak_from_this(), id, kind, m_settings.rewardedSeconds);
}

void DesktopSdk::FinishAd(uint64_t adId, bool watchedToEnd, bool report) {
    ShowingAd ad;
    {
        std::lock_guard lock(m_mutex);
        // Only the ad now on screen can be finished; a second call or an old id changes nothing
        // and sends nothing.
        if (m_showing.id == 0 || m_showing.id != adId) return;
        ad = m_showing;
        m_showing = {};
    }
    // The state is already cleared at this point, so even a silent end leaves room for the next
    // ad.
    if (!report) return;
    // Looked up at the end of the ad, so a listener set while it played receives the closing
    // reports.
    JavaProxyRef proxy = ProxyFor(ad.kind);
    if (ad.kind != DesktopAdKind::Interstitial) {
        // A reward takes both a full viewing and the reward setting.
        bool paid = watchedToEnd && m_settings.reward;
        if (paid) {
            std::lock_guard lock(m_mutex);
            ++m_counters.rewardsPaid;
        }
        std::string msg =
            paid ? "reward granted" : (watchedToEnd ? "reward refused" : "closed before the end");
        // Sent for unpaid ads too, so a listener has to read the arguments: a paid ad gives
        // "reward granted", 0, true, and one closed early gives "closed before the end", 1, false.
        // It precedes onClosed, so the outcome is posted before the closing.
        Report(0, proxy, "onReward", {msg, paid ? 0 : 1, paid});
    }
    Report(0, proxy, "onClosed");
    Report(0, Proxy("init"), "resumeGame");
}

// Only reports and stores nothing: readiness comes from the settings, so a load makes no
// difference to what can be shown.
void DesktopSdk::Load(DesktopAdKind kind) {
    const char* name = kind == DesktopAdKind::Interstitial ? "loadInterstitialAD"
                       : kind == DesktopAdKind::Video      ? "loadVideoAD"
                                                           : "loadRewardAD";
    Called(name);
    EnsureDriver();
    if (m_settings.fill)
        Report(m_settings.reportDelaySeconds, ProxyFor(kind), "onLoaded");
    else
        Report(m_settings.reportDelaySeconds, ProxyFor(kind), "onLoadFail",
               {kNoFillCode, std::string("no fill")});
}

bool DesktopSdk::IsInterstitialReady() const {
    return m_settings.fill && !adShowing();
}
// Answers for video ads as well. An ad of any full-screen kind makes it false until FinishAd
// clears it.
bool DesktopSdk::IsRewardReady() const {
    return m_settings.fill && !adShowing();
}
// Unlike the full-screen kinds, banners stay ready while an ad is showing.
bool DesktopSdk::IsBannerReady() const {
    return m_settings.fill && m_settings.bannerReady;
}
bool DesktopSdk::IsNativeReady() const {
    return m_settings.fill && m_settings.nativeReady;
}

// One listener per slot; a new one replaces the old, and a null one silences the slot because
// Report drops it. The slot names must match those that Proxy is asked for.
void DesktopSdk::SetCallback(const std::string& slot, const JavaProxyRef& proxy) {
    Called("set_" + slot + "_callback");
    std::lock_guard lock(m_mutex);
    m_proxies[slot] = proxy;
}

void DesktopSdk::Event(const std::string& name, const std::map<std::string, std::string>& params) {
    Called("onEvent(" + name + ")");
    AnalyticsLog::Record("sdk", "event", name, params);
}

void DesktopSdk::LevelStart(const std::string& level) {
    Called("levelStart(" + level + ")");
    AnalyticsLog::Record("sdk", "level_start", level, {{"level", level}});
}

void DesktopSdk::LevelEnd(const std::string& level, bool win) {
    Called(fmt::format("levelEnd({},{})", level, win ? "true" : "false"));
    // The result is joined to the name and also kept as a parameter: winning level 7 records
    // "7:win" with level "7" and win "true".
    AnalyticsLog::Record("sdk", "level_end", level + (win ? ":win" : ":lose"),
                         {{"level", level}, {"win", win ? "true" : "false"}});
}

void DesktopSdk::TrackingEvent(int type) {
    Called(fmt::format("LogTrackingEvent({})", type));
    // The range is checked before the cast to the enum; a number outside it, such as -1, is
    // recorded under its digits.
    std::string name = type >= 0 && type < static_cast<int>(TrackingEventType::Max)
                           ? TrackingEventTypeName(static_cast<TrackingEventType>(type))
                           : std::to_string(type);
    AnalyticsLog::Record("sdk", "tracking", name, {{"type", std::to_string(type)}});
}

// A missing key gives the default silently, while an unusable value also logs an error. Nothing
// here changes m_remote after construction, so the readers take no lock.
int DesktopSdk::ConfigInt(const std::string& key, int def) const {
    auto it = m_remote.find(key);
    if (it == m_remote.end()) return def;
    const RemoteValue& v = it->second;
    int parsed = 0;
    switch (v.kind) {
        case RemoteValue::Kind::Integer:
            // Stored integers are 64-bit: 3000000000 is above INT_MAX, so it breaks out to the
            // error and the default instead of being cut down.
            if (v.integer >= INT_MIN && v.integer <= INT_MAX) return static_cast<int>(v.integer);
            break;
        case RemoteValue::Kind::Boolean:
            return v.boolean ? 1 : 0;
        case RemoteValue::Kind::Text:
            // Text counts only if ParseDecimalInt accepts it; otherwise it shares the error below
            // with Real and Other values.
            if (ParseDecimalInt(v.text, parsed)) return parsed;
            break;
        default:
            break;
    }
    Debug::LogError(
        fmt::format("{}remote config \"{}\" = {} is not an int; answering {}", kPrefix, key, v.text, def));
    return def;
}

std::string DesktopSdk::ConfigString(const std::string& key, const std::string& def) const {
    auto it = m_remote.find(key);
    if (it == m_remote.end()) return def;
    if (it->second.kind == RemoteValue::Kind::Other) {
        Debug::LogError(fmt::format("{}remote config \"{}\" = {} is not a text; answering the default",
                                    kPrefix, key, it->second.text));
        return def;
    }
    // Numbers and booleans answer in their text form, so 5 gives "5" and true gives "true".
    return it->second.text;
}

bool DesktopSdk::ConfigBool(const std::string& key, bool def) const {
    auto it = m_remote.find(key);
    if (it == m_remote.end()) return def;
    const RemoteValue& v = it->second;
    switch (v.kind) {
        case RemoteValue::Kind::Boolean:
            return v.boolean;
        case RemoteValue::Kind::Integer:
            // Any nonzero integer is true, so 2 counts as well as 1.
            return v.integer != 0;
        case RemoteValue::Kind::Text:
            // The match is exact and case-sensitive: "True" or "yes" logs an error and answers the
            // default.
            if (v.text == "true" || v.text == "1") return true;
            if (v.text == "false" || v.text == "0") return false;
            break;
        default:
            break;
    }
    Debug::LogError(fmt::format("{}remote config \"{}\" = {} is not a bool; answering {}", kPrefix, key,
                                v.text, def ? "true" : "false"));
    return def;
}

// For calls that have no effect on the desktop beyond an entry in the call log and a log line.
void DesktopSdk::Note(const std::string& call) {
    Called(call);
    Debug::Log(kPrefix + call);
}

// Binds each Java method name and parameter list to a member of this class. The type strings tell
// overloads apart, and the argument indexes in each lambda must follow its list.
JavaClassDef DesktopSdk::Definition() {
    using Args = const JavaArgs&;
    using Self = DesktopSdk;
    const std::string S = "String";
    const std::string kProxyCb = "com.mirra.mrx.idal.IMRXProxyCallback";
    const std::string kAdCb = "com.mirra.mrx.idal.IMRXAdCallback";
    const std::string kRewardCb = "com.mirra.mrx.idal.IMRXRewardADCallback";
    const std::string kMap = "java.util.HashMap";
    // Adapts a lambda that returns nothing by answering an empty JavaValue; `result` below only
    // converts to the function type that Method takes.
    auto noResult = [](auto fn) {
        return std::function<JavaValue(Self&, Args)>([fn](Self& self, Args a) {
            fn(self, a);
            return JavaValue();
        });
    };
    auto result = [](auto fn) { return std::function<JavaValue(Self&, Args)>(fn); };

    JavaClassDef def(kClassName);
    // Answers an empty value when no SDK is current, so callers have to check for it.
    def.StaticMethod("getInstance", {}, [](Args) -> JavaValue {
        std::shared_ptr<DesktopSdk> sdk = Current();
        return sdk ? JavaValue(JavaObjectRef(sdk)) : JavaValue();
    });
    def.Method<Self>("init", {kProxyCb}, noResult([](Self& s, Args a) { s.Init(a[0].AsProxy()); }));
    def.Method<Self>("getChannel", {}, result([](Self& s, Args) { return JavaValue(s.GetChannel()); }));
    def.Method<Self>("showNative", {S, "int", "int", "int", "int"}, noResult([](Self& s, Args a) {
                         s.Note(fmt::format("showNative({},{},{},{},{})", a[0].AsString(), a[1].AsInt(),
                                            a[2].AsInt(), a[3].AsInt(), a[4].AsInt()));
                     }));
    def.Method<Self>("hideNative", {}, noResult([](Self& s, Args) { s.Note("hideNative"); }));
    def.Method<Self>("isNativeReady", {}, result([](Self& s, Args) { return JavaValue(s.IsNativeReady()); }));
    def.Method<Self>("showBannerAd", {"int"}, noResult([](Self& s, Args a) { s.ShowBanner(a[0].AsInt()); }));
    def.Method<Self>("hideBannerAd", {}, noResult([](Self& s, Args) { s.HideBanner(); }));
    // The overload without arguments stands for an empty position and type IV1.
    def.Method<Self>("showInterstitialAd", {}, noResult([](Self& s, Args) {
                         s.ShowInterstitial("", static_cast<int>(IVADType::IV1));
                     }));
    def.Method<Self>("showInterstitialAd", {S, "int"},
                     noResult([](Self& s, Args a) { s.ShowInterstitial(a[0].AsString(), a[1].AsInt()); }));
    def.Method<Self>("showRewardAd", {S, "int"}, noResult([](Self& s, Args a) {
                         s.ShowRewarded(DesktopAdKind::Rewarded, a[0].AsString(), a[1].AsInt());
                     }));
    // The map is accepted to match the signature and then ignored, so this behaves like the
    // overload above.
    def.Method<Self>("showRewardAd", {S, "int", kMap}, noResult([](Self& s, Args a) {
                         s.ShowRewarded(DesktopAdKind::Rewarded, a[0].AsString(), a[1].AsInt());
                     }));
    def.Method<Self>("showVideoAd", {S, "int"}, noResult([](Self& s, Args a) {
                         s.ShowRewarded(DesktopAdKind::Video, a[0].AsString(), a[1].AsInt());
                     }));
    def.Method<Self>("isBannerAdReady", {},
                     result([](Self& s, Args) { return JavaValue(s.IsBannerReady()); }));
    def.Method<Self>("isInterstitialAdReady", {},
                     result([](Self& s, Args) { return JavaValue(s.IsInterstitialReady()); }));
    def.Method<Self>("isRewardAdReady", {},
                     result([](Self& s, Args) { return JavaValue(s.IsRewardReady()); }));
    def.Method<Self>("isVideoAdReady", {},
                     result([](Self& s, Args) { return JavaValue(s.IsRewardReady()); }));
    def.Method<Self>("setBannerAdCallback", {kAdCb},
                     noResult([](Self& s, Args a) { s.SetCallback("banner", a[0].AsProxy()); }));
    // Callers find the method by this name, so its spelling is part of the interface. The slot is
    // a separate string, the one ProxyFor looks up.
    def.Method<Self>("setInterstitalAdCallback", {kAdCb},
                     noResult([](Self& s, Args a) { s.SetCallback("interstitial", a[0].AsProxy()); }));
    def.Method<Self>("setRewardAdCallback", {kRewardCb},
                     noResult([](Self& s, Args a) { s.SetCallback("reward", a[0].AsProxy()); }));
    def.Method<Self>("setVideoAdCallback", {kRewardCb},
                     noResult([](Self& s, Args a) { s.SetCallback("video", a[0].AsProxy()); }));
    def.Method<Self>("loadInterstitialAD", {},
                     noResult([](Self& s, Args) { s.Load(DesktopAdKind::Interstitial); }));
    def.Method<Self>("loadRewardAD", {}, noResult([](Self& s, Args) { s.Load(DesktopAdKind::Rewarded); }));
    def.Method<Self>("loadVideoAD", {}, noResult([](Self& s, Args) { s.Load(DesktopAdKind::Video); }));
    def.Method<Self>("onEvent", {S}, noResult([](Self& s, Args a) { s.Event(a[0].AsString(), {}); }));
    def.Method<Self>("onEvent", {S, S, S}, noResult([](Self& s, Args a) {
                         s.Event(a[0].AsString(), {{a[1].AsString(), a[2].AsString()}});
                     }));
    // The arguments after the name are two key and value pairs; they go into a map, so equal keys
    // leave a single entry.
    def.Method<Self>("onEvent", {S, S, S, S, S}, noResult([](Self& s, Args a) {
                         s.Event(a[0].AsString(),
                                 {{a[1].AsString(), a[2].AsString()}, {a[3].AsString(), a[4].AsString()}});
                     }));
    def.Method<Self>("onEvent", {S, kMap}, noResult([](Self& s, Args a) {
                         s.Event(a[0].AsString(), JavaHashMap::ToStrings(a[1]));
                     }));
    def.Method<Self>("levelStart", {S}, noResult([](Self& s, Args a) { s.LevelStart(a[0].AsString()); }));
    def.Method<Self>("levelEnd", {S, "boolean"},
                     noResult([](Self& s, Args a) { s.LevelEnd(a[0].AsString(), a[1].AsBool()); }));
    def.Method<Self>("LogTrackingEvent", {"int"},
                     noResult([](Self& s, Args a) { s.TrackingEvent(a[0].AsInt()); }));
    def.Method<Self>("getConfigInt", {S, "int"}, result([](Self& s, Args a) {
                         return JavaValue(s.ConfigInt(a[0].AsString(), a[1].AsInt()));
                     }));
    def.Method<Self>("getConfigString", {S, S}, result([](Self& s, Args a) {
                         return JavaValue(s.ConfigString(a[0].AsString(), a[1].AsString()));
                     }));
    def.Method<Self>("getConfigBool", {S, "boolean"}, result([](Self& s, Args a) {
                         return JavaValue(s.ConfigBool(a[0].AsString(), a[1].AsBool()));
                     }));
    for (const char* name : {"review", "openPrivacy", "openAgreement", "openPrivacyDialog", "moreGames",
                             "cancelShake", "toast", "pushMsg"}) {
        // The lambda captures its own string copy, because it runs long after this loop has ended.
        std::string call = name;
        def.Method<Self>(name, {}, noResult([call](Self& s, Args) { s.Note(call); }));
    }
    def.Method<Self>("shake", {"long"},
                     noResult([](Self& s, Args a) { s.Note(fmt::format("shake({})", a[0].AsLong())); }));
    // These take one string, which is noted with the call; nothing is opened or displayed.
    for (const char* name : {"dialogTips", "openUrlBrowser", "openWebUrl"}) {
        std::string call = name;
        def.Method<Self>(name, {S},
                         noResult([call](Self& s, Args a) { s.Note(call + "(" + a[0].AsString() + ")"); }));
    }
    return def;
}
