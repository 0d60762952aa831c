/*
 * Sends events to three analytics services through AnalyticsSinks::Send and logs them on the way.
 * Init prepares the online parameters, announces each service, then runs the game parameter step
 * and the login checks. LogEvent picks GameAnalytics and Tenjin by bits, while the LogEventByUmeng
 * overloads serve Umeng alone; the forms that take separate keys and values build a Dictionary and
 * meet in one overload. Events without a name are not sent.
 */
#include "publisher/MirraAnalyticsManager.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/log/Debug.h"
#include "publisher/AnalyticsSinks.h"
#include "publisher/MirraUtilsInner.h"
#include "publisher/StaticOnlineParams.h"
#include "publisher/StaticStringsEvent.h"

namespace {

// Reduces a credential to whether it is present, so the init messages carry that and not its
// value.
const char* KeyState(const std::string& key) {
    return key.empty() ? "not set" : "set";
}

}  // namespace

// Unknown bits are ignored once a known one is set: 65 gives "GA, Tenjin", 3 gives "GA", and 2,
// with no known bit, gives "2".
std::string MirraLogTypeName(int logType) {
    std::string name;
    if (logType & GA) name = "GA";
    if (logType & Tenjin) name += name.empty() ? "Tenjin" : ", Tenjin";
    return name.empty() ? std::to_string(logType) : name;
}

void MirraAnalyticsManager::Init() {
    Debug::Log("[MirraAnalyticsManager] Init");
    // The parameters are optional: with no instance both of their steps are skipped and the
    // services still start.
    StaticOnlineParams* params = StaticOnlineParams::Instance();
    if (params) params->InitData();
    InitUmeng();
    InitGA();
    InitTenjinInner();
    if (params) params->InitAllGameParams();
    if (MirraUtilsInner* inner = MirraUtilsInner::Instance()) {
        inner->Check2DaysLogin();
        inner->SaveFirstLoginTime();
    }
}

void MirraAnalyticsManager::InitUmeng() {
    AnalyticsSinks::Send(
        AnalyticsService::Umeng, "init", "", {},
        {{"channel", kUmengChannel}, {"log_enabled", "false"}, {"app_key", KeyState(umengAppKey)}});
}

void MirraAnalyticsManager::InitGA() {
    // Only a missing component is created, as a child of this object; one already present gives a
    // warning. The init message goes out in either case, and on a repeated Init as well.
    bool exists = !singleton_detail::FindAll<GameAnalytics>().empty();
    if (!exists) {
        ConstructionScope scope;
        GameObject* go = GameObject::Create("GameAnalytics");
        if (go) {
            go->transform()->SetParent(transform);
            go->AddComponent<GameAnalytics>();
        }
    } else {
        Debug::LogWarning(
            "A GameAnalytics object already exists in this scene - you should never have more than one per "
            "scene!");
    }
    AnalyticsSinks::Send(AnalyticsService::GameAnalytics, "init", "", {},
                         {{"build", Application::version()},
                          {"game_key", KeyState(gameAnalyticsGameKey)},
                          {"secret_key", KeyState(gameAnalyticsSecretKey)}});
    Debug::Log("[MirraAnalyticsManager] GameAnalytics initialised, build " + Application::version());
}

void MirraAnalyticsManager::InitTenjinInner() {
    Debug::Log("[MirraAnalyticsManager] init tenjin inner");
    AnalyticsSinks::Send(AnalyticsService::Tenjin, "connect", "", {}, {{"api_key", KeyState(tenjinApiKey)}});
}

void MirraAnalyticsManager::GetRemoteConfigOnline() {
    Debug::Log("[MirraAnalyticsManager] get remote config from online");
    if (StaticOnlineParams* params = StaticOnlineParams::Instance()) params->parseGameOnlineConfig();
}

// A label is joined differently for each service: "level" with "3" becomes "event:level_3" for
// GameAnalytics and "level3" for Tenjin. With both bits set both are sent; with neither, the call
// ends as a log line.
void MirraAnalyticsManager::LogEvent(int logType, const std::string& eventName, const std::string& label) {
    Debug::Log(fmt::format("[MirraAnalyticsManager] LogEvent, logType : {} , eventName {} label:{}",
                           MirraLogTypeName(logType), eventName, label));
    if (eventName.empty()) return;
    if (logType & GA) {
        std::string id = label.empty() ? "event:" + eventName : "event:" + eventName + "_" + label;
        AnalyticsSinks::Send(AnalyticsService::GameAnalytics, "event", id, {},
                             {{"type", "design"}, {"name", eventName}, {"label", label}});
    }
    if (logType & Tenjin) {
        AnalyticsSinks::Send(AnalyticsService::Tenjin, "event", label.empty() ? eventName : eventName + label,
                             {}, {{"name", eventName}, {"label", label}});
        Debug::Log("Mirra LogEventWithLabel Tenjin: " + eventName + " label:" + label);
    }
}

void MirraAnalyticsManager::LogEventByUmeng(const std::string& eventSort) {
    Debug::Log("Mirra LogEventByUmeng _eventSort : " + eventSort);
    if (eventSort.empty()) {
        Debug::LogError("UMENG Event Sort is Empty!");
        return;
    }
    AnalyticsSinks::Send(AnalyticsService::Umeng, "event", eventSort);
}

void MirraAnalyticsManager::LogEventByUmeng(const std::string& eventSort, const std::string& key,
                                            const std::string& value) {
    // Returns without the error line that an empty eventSort gets in the one-argument and
    // Dictionary overloads.
    if (eventSort.empty() || key.empty() || value.empty()) return;
    LogEventByUmeng(eventSort, Dictionary{{key, value}});
}

void MirraAnalyticsManager::LogEventByUmeng(const std::string& eventSort, const std::string& key01,
                                            const std::string& value01, const std::string& key02,
                                            const std::string& value02) {
    if (eventSort.empty() || key01.empty() || value01.empty() || key02.empty() || value02.empty()) return;
    // The map holds one entry per key, so two equal keys would leave a single pair.
    LogEventByUmeng(eventSort, Dictionary{{key01, value01}, {key02, value02}});
}

void MirraAnalyticsManager::LogEventByUmeng(const std::string& eventSort, const Dictionary& dictionary) {
    std::string line = "UMENG LOG _eventSort : " + eventSort + " -> ";
    // Pairs print in key order, since Dictionary is a std::map. The line is logged before the
    // check below, so a rejected event still shows its pairs.
    for (const auto& [key, value] : dictionary)
        line += fmt::format(" (Key = {0}, Value = {1} ) , ", key, value);
    Debug::Log(line);
    if (eventSort.empty()) {
        Debug::LogError("UMENG Event Sort is Empty!");
        return;
    }
    AnalyticsSinks::Send(AnalyticsService::Umeng, "event", eventSort, dictionary);
}

void MirraAnalyticsManager::LogEventByUmengAdShow(const std::string& pos) {
    if (pos.empty()) return;
    LogEventByUmeng(StaticStringsEvent::Event_Sort_MXInner_ad_button_show,
                    Dictionary{{StaticStringsEvent::Event_Type_MXInner_ad_position, pos}});
}
