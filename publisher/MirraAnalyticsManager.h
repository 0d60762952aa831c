#pragma once
// The engine side's analytics fan-out to three outside services: counted events with parameters
// ("Umeng"), design events ("GA") and attribution events ("Tenjin"). Their stand-ins are in
// publisher/AnalyticsSinks.
#include <map>
#include <string>

#include "common/Singleton.h"

// Targets of LogEvent, a bit set.
enum MirraLogType : int { GA = 1, Tenjin = 64 };
// "GA", "Tenjin", "GA, Tenjin".
std::string MirraLogTypeName(int logType);

class MirraAnalyticsManager : public MirraSingleton<MirraAnalyticsManager> {
public:
    using Dictionary = std::map<std::string, std::string>;

    // Credentials of the three services: settings of the build, never logged. Desktop builds carry
    // none (the stand-ins need none).
    static inline std::string umengAppKey;
    static inline std::string gameAnalyticsGameKey;
    static inline std::string gameAnalyticsSecretKey;
    static inline std::string tenjinApiKey;
    static constexpr const char* kUmengChannel = "GooglePlay";


    // Online parameters, the three services, the stored parameter values, the new-user window.
    void Init();

    void LogEvent(int logType, const std::string& eventName, const std::string& label);
    void LogEventByUmeng(const std::string& eventSort);
    // Nothing when any part is empty.
    void LogEventByUmeng(const std::string& eventSort, const std::string& key, const std::string& value);
    void LogEventByUmeng(const std::string& eventSort, const std::string& key01, const std::string& value01,
                         const std::string& key02, const std::string& value02);
    void LogEventByUmeng(const std::string& eventSort, const Dictionary& dictionary);
    void LogEventByUmengAdShow(const std::string& pos);

    void InitUmeng();
    void InitGA();
    void InitTenjin() { InitTenjinInner(); }
    void InitTenjinInner();
    void GetRemoteConfigOnline();
};

// Stand-in of the design-event service's scene component.
class GameAnalytics : public Component {
public:
};
