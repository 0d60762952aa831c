/*
 * Keeps a list of parameters whose values can be replaced by remote answers, and remembers those
 * answers in the local store. InitData must fill the list before InitAllGameParams or
 * parseGameOnlineConfig, which only walk it. The typed getters go through GetOnlineValue to
 * DefaultValue, and a remote answer found there passes through UpdateValueByKey, which changes the
 * value, reports it and stores it.
 */
#include "publisher/StaticOnlineParams.h"

#include <fmt/format.h>

#include "engine/log/Debug.h"
#include "publisher/EventNames.h"
#include "publisher/MRTools.h"
#include "publisher/MRXParams.h"
#include "publisher/MRXTypes.h"
#include "publisher/MirraAnalyticsManager.h"
#include "publisher/MirraUtils.h"

MirraOnlineParam::MirraOnlineParam(std::string key, std::string value, bool uploadDirectly)
    : Key(std::move(key)), needUploadDirectly(uploadDirectly), defaultValue(std::move(value)) {}

std::string MirraOnlineParam::DefaultValue() {
    std::string online = MRTools::ConfigValueForKey(Key);
    Debug::Log("value ----- tempOnlineValue : " + online);
    if (!online.empty()) UpdateValueByKey(online);
    return defaultValue;
}

// The event goes out on each call, even for an unchanged value; only the store write is skipped
// then.
void MirraOnlineParam::UpdateValueByKey(const std::string& newValue) {
    defaultValue = newValue;
    if (needUploadDirectly) {
        // Without an analytics instance the event is dropped, but the value is still kept and
        // stored.
        if (MirraAnalyticsManager* analytics = MirraAnalyticsManager::Instance())
            analytics->LogEventByUmeng(EventNames::OnlineParamUpdate(Key, newValue));
    }
    StaticOnlineParams::SaveOnlineValue2Local(Key, newValue);
}

void StaticOnlineParams::InitData() {
    for (const OnlineParamTable* table : {&MirraInnerParams::OnlineParamDic(), &MRXParams::OnlineParamDic()})
        for (const auto& [key, value] : *table) onlineParamsList.emplace_back(key, value, true);
}

void StaticOnlineParams::InitAllGameParams() {
    for (MirraOnlineParam& param : onlineParamsList) {
        // DefaultValue runs before the store is read, so a remote answer is already saved by then.
        // With a default of "0" and an answer of "5", "5" is stored and read back; without an
        // answer, "0" is only the fallback for a missing key.
        param.InitValue(GetOnlineValueFromLocal(param.Key, param.DefaultValue()));
        Debug::Log(fmt::format("[StaticOnlineParams] 初始化Umeng在线参数，本地缓存值key ：{} , value : {}",
                               param.Key, param.DefaultValue()));
    }
}

void StaticOnlineParams::parseGameOnlineConfig() {
    Debug::Log("[StaticOnlineParams] 开始解析Umeng回来的在线参数 ----------");
    for (MirraOnlineParam& param : onlineParamsList) {
        std::string value = MRTools::ConfigValueForKey(param.Key);
        // An empty answer means no remote value, so the current one stays.
        if (value.empty()) continue;
        Debug::Log(fmt::format("[StaticOnlineParams] 拿到的Umeng在线参数， key ：{} , value : {}", param.Key,
                               value));
        param.UpdateValueByKey(value);
    }
}

// The presence test matters for an empty value: a missing key also reads as "" here and would pass
// for already stored.
void StaticOnlineParams::SaveOnlineValue2Local(const std::string& key, const std::string& value) {
    // Every read of a remotely set parameter stores its answer again: a store commit only when it
    // changed.
    if (MirraUtils::HasPlayerPrefsKey(key) && MirraUtils::GetPlayerPrefsStringByKey(key, "") == value) return;
    MirraUtils::SavePlayerPrefsStringByKeyValue(key, value);
}

std::string StaticOnlineParams::GetOnlineValueFromLocal(const std::string& key,
                                                        const std::string& defaultValue) {
    return MirraUtils::GetPlayerPrefsStringByKey(key, defaultValue);
}

std::string StaticOnlineParams::GetOnlineValue(const std::string& key) {
    for (MirraOnlineParam& param : onlineParamsList)
        if (param.Key == key) return param.DefaultValue();
    return {};
}

int StaticOnlineParams::GetOnlineInt(const std::string& key) {
    int value = 0;
    return ParseDecimalInt(GetOnlineValue(key), value) ? value : 0;
}

float StaticOnlineParams::GetOnlineFloat(const std::string& key) {
    float value = 0;
    return ParseOnlineFloat(GetOnlineValue(key), value) ? value : 0;
}

bool StaticOnlineParams::GetOnlineBool(const std::string& key) {
    int value = 0;
    return ParseDecimalInt(GetOnlineValue(key), value) && value == 1;
}
