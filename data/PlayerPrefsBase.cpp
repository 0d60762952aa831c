/*
 * Hands typed reads and writes to PlayerPrefs. Each call maps its key through getKey, and reads
 * and writes must map alike or saved values would not be found. Only getIntInRange judges a value.
 */
#include "data/PlayerPrefsBase.h"

#include <fmt/format.h>

#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

int PlayerPrefsBase::getInt(const std::string& key, int valdef) const {
    return PlayerPrefs::GetInt(getKey(key), valdef);
}

void PlayerPrefsBase::setInt(const std::string& key, int val) {
    PlayerPrefs::SetInt(getKey(key), val);
}

float PlayerPrefsBase::getFloat(const std::string& key, float valdef) const {
    return PlayerPrefs::GetFloat(getKey(key), valdef);
}

void PlayerPrefsBase::setFloat(const std::string& key, float val) {
    PlayerPrefs::SetFloat(getKey(key), val);
}

std::string PlayerPrefsBase::getString(const std::string& key, const std::string& valdef) const {
    return PlayerPrefs::GetString(getKey(key), valdef);
}

void PlayerPrefsBase::setString(const std::string& key, const std::string& val) {
    PlayerPrefs::SetString(getKey(key), val);
}

int PlayerPrefsBase::getIntInRange(const std::string& key, int valdef, int min, int max) const {
    int v = getInt(key, valdef);
    if (v >= min && v <= max) return v;
    // insert reports true only for a key not yet in the set, hence one log line per key. With
    // range 0..1 and default 0, a stored 7 reads as 0 and stays stored.
    if (m_Reported.insert(key).second)
        Debug::LogError(fmt::format("PlayerPrefsBase: stored \"{}\" = {} is outside {}..{}; using {}", key, v,
                                    min, max, valdef));
    return valdef;
}
