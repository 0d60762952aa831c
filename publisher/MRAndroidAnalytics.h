#pragma once
// The publisher's Java analytics object, reached through the Java bridge. A failing call is logged
// and answered with 0, empty text or false.
#include <map>
#include <string>

#include "engine/android/AndroidJava.h"

class MRAndroidAnalytics {
public:
    static constexpr const char* kJavaClass = "com.mirragames.common.event.AnalyticsManager";

    // Made on first use; Reset drops it (after the Java side was registered again).
    static MRAndroidAnalytics& Instance();
    static void Reset();

    void onEvent(const std::string& event);
    void onEvent(const std::string& eventId, const std::string& value);
    void onEvent(const std::string& eventId, const std::map<std::string, std::string>& dictionary);
    void onEvent(const std::string& eventId, const std::string& key01, const std::string& value01,
                 const std::string& key02, const std::string& value02);
    int getInt(const std::string& key, int defaultValue);
    std::string getString(const std::string& key, const std::string& defaultValue);
    bool getBool(const std::string& key, bool defaultValue);

private:
    MRAndroidAnalytics();
    template <class R = void, class... A>
    R CallJava(const char* method, const A&... args);

    AndroidJavaObject m_object;
};
