#pragma once
// Typed access to the settings store. Keys and values pass unchanged (no encoding is switched on).
#include <set>
#include <string>

#include "common/Singleton.h"
#include "common/StoredKeys.h"

class PlayerPrefsBase : public NormalSingleton<PlayerPrefsBase> {
public:
    bool isEncode = false;

    std::string getKey(const std::string& key) const { return key; }

    int getInt(const std::string& key, int valdef) const;
    void setInt(const std::string& key, int val);
    float getFloat(const std::string& key, float valdef) const;
    void setFloat(const std::string& key, float val);
    std::string getString(const std::string& key, const std::string& valdef) const;
    void setString(const std::string& key, const std::string& val);

    // A stored value outside [min, max] reads as the default; each key is told once, not on every read.
    int getIntInRange(const std::string& key, int valdef, int min, int max) const;
    // Forgets which keys were told (a new process).
    void ResetRangeReports() { m_Reported.clear(); }

    // Through the key table: the key's default, and for an int key its range.
    int getInt(const IntKey& k) const { return getIntInRange(k.name, k.def, k.min, k.max); }
    void setInt(const IntKey& k, int val) { setInt(k.name, val); }
    float getFloat(const FloatKey& k) const { return getFloat(k.name, k.def); }
    void setFloat(const FloatKey& k, float val) { setFloat(k.name, val); }
    std::string getString(const TextKey& k) const { return getString(k.name, k.def); }
    void setString(const TextKey& k, const std::string& val) { setString(k.name, val); }

private:
    mutable std::set<std::string> m_Reported;
};
