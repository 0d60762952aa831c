#pragma once
// The engine side's online parameters: every key of the two default tables with its current value,
// kept in the prefixed store and refreshed from the remote source (MRTools::ConfigValueForKey) on
// every read. Precedence: the remote answer of the moment, then a stored earlier answer, then the
// shipped default.
#include <string>
#include <vector>

#include "common/Singleton.h"

class MirraOnlineParam {
public:
    MirraOnlineParam(std::string key, std::string defaultValue, bool uploadDirectly);

    std::string Key;
    // Every remote update also sends the analytics event key + "_" + value.
    bool needUploadDirectly = true;

    void InitValue(const std::string& value) { defaultValue = value; }
    // The current value, after asking the remote source (a non-empty answer updates it).
    std::string DefaultValue();
    void SetDefaultValue(const std::string& value) { defaultValue = value; }
    // Takes a remote value: kept, reported (when needUploadDirectly) and stored.
    void UpdateValueByKey(const std::string& newValue);

private:
    std::string defaultValue;  // the current value; it starts as the shipped default
};

class StaticOnlineParams : public MirraSingleton<StaticOnlineParams> {
public:
    std::vector<MirraOnlineParam> onlineParamsList;


    // Appends every parameter of the publisher's table, then the game's (again on a second call;
    // lookups use the first entry of a key).
    void InitData();
    // Loads the stored values over the defaults.
    void InitAllGameParams();
    void Init() { InitAllGameParams(); }
    void InitAllParams() { InitAllGameParams(); }
    // Pulls every parameter from the remote source.
    void parseGameOnlineConfig();

    static void SaveOnlineValue2Local(const std::string& key, const std::string& value);
    static std::string GetOnlineValueFromLocal(const std::string& key, const std::string& defaultValue);

    // Empty text for a key without an entry.
    std::string GetOnlineValue(const std::string& key);
    int GetOnlineInt(const std::string& key);      // 0 when it does not parse
    float GetOnlineFloat(const std::string& key);  // 0 when it does not parse
    bool GetOnlineBool(const std::string& key);    // only the integer 1 is true
};
