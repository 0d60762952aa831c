/*
 * Forwards analytics events and configuration reads to a Java singleton. The public methods go
 * through CallJava, which picks the Java overload by method name and arguments and keeps Java
 * failures away from the caller. The C++ wrapper is itself a singleton, made and dropped under one
 * mutex.
 */
#include "publisher/MRAndroidAnalytics.h"

#include <fmt/format.h>

#include <exception>
#include <memory>
#include <mutex>

#include "engine/android/JavaHashMap.h"
#include "engine/log/Debug.h"

namespace {
std::mutex g_mutex;
std::unique_ptr<MRAndroidAnalytics> g_instance;
}  // namespace

MRAndroidAnalytics& MRAndroidAnalytics::Instance() {
    std::lock_guard lock(g_mutex);
    // The constructor is private, which rules out std::make_unique.
    if (!g_instance) g_instance.reset(new MRAndroidAnalytics());
    return *g_instance;
}

void MRAndroidAnalytics::Reset() {
    std::lock_guard lock(g_mutex);
    // References obtained from Instance before this point are no longer valid; fetch a new one
    // afterwards.
    g_instance.reset();
}

MRAndroidAnalytics::MRAndroidAnalytics() {
    AndroidJavaClass cls(kJavaClass);
    m_object = cls.CallStatic<AndroidJavaObject>("getInstance");
    // The wrapper is kept even with a null object; CallJava then skips the Java call.
    if (m_object.IsNull()) Debug::LogError(fmt::format("MRAndroidAnalytics: no {} instance", kJavaClass));
}

template <class R, class... A>
R MRAndroidAnalytics::CallJava(const char* method, const A&... args) {
    try {
        if (!m_object.IsNull()) {
            if constexpr (std::is_void_v<R>)
                m_object.Call<void>(method, args...);
            else
                return m_object.Call<R>(method, args...);
        }
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("MRAndroidAnalytics: {} failed: {}", method, e.what()));
    }
    // Reached when the object is null or the call threw. The caller's default was only an argument
    // for Java, so a failed getInt("k", 5) gives 0, not 5.
    if constexpr (!std::is_void_v<R>) return R{};
}

void MRAndroidAnalytics::onEvent(const std::string& event) {
    CallJava("onEvent", event);
}
void MRAndroidAnalytics::onEvent(const std::string& eventId, const std::string& value) {
    CallJava("onEvent", eventId, value);
}
void MRAndroidAnalytics::onEvent(const std::string& eventId,
                                 const std::map<std::string, std::string>& dictionary) {
    // The map is copied into a Java HashMap first and passed as an object reference, so Java gets
    // one map argument.
    CallJava("onEvent", eventId, JavaObjectRef(JavaHashMap::FromStrings(dictionary)));
}
void MRAndroidAnalytics::onEvent(const std::string& eventId, const std::string& key01,
                                 const std::string& value01, const std::string& key02,
                                 const std::string& value02) {
    CallJava("onEvent", eventId, key01, value01, key02, value02);
}
int MRAndroidAnalytics::getInt(const std::string& key, int defaultValue) {
    return CallJava<int>("getInt", key, defaultValue);
}
std::string MRAndroidAnalytics::getString(const std::string& key, const std::string& defaultValue) {
    return CallJava<std::string>("getString", key, defaultValue);
}
bool MRAndroidAnalytics::getBool(const std::string& key, bool defaultValue) {
    return CallJava<bool>("getBool", key, defaultValue);
}
