/*
 * Implements the map as a vector of pairs searched from the front, which needs equality but no
 * hash of a JavaValue. Definition() exposes the operations to calls by name; FromStrings and
 * ToStrings convert for native code. The mutex is not recursive, so a member that holds it must
 * not call another one that locks.
 */
#include "engine/android/JavaHashMap.h"

JavaClassDef JavaHashMap::Definition() {
    JavaClassDef def(kClassName);
    def.Implements("java.util.Map")
        .Implements("java.util.AbstractMap")
        .Constructor({}, [](const JavaArgs&) -> JavaObjectRef { return std::make_shared<JavaHashMap>(); })
        .Method<JavaHashMap>("put", {"Object", "Object"},
                             [](JavaHashMap& self, const JavaArgs& a) { return self.Put(a[0], a[1]); })
        .Method<JavaHashMap>("get", {"Object"},
                             [](JavaHashMap& self, const JavaArgs& a) { return self.Get(a[0]); })
        .Method<JavaHashMap>(
            "containsKey", {"Object"},
            [](JavaHashMap& self, const JavaArgs& a) { return JavaValue(self.ContainsKey(a[0])); })
        .Method<JavaHashMap>("size", {},
                             [](JavaHashMap& self, const JavaArgs&) { return JavaValue(self.Size()); });
    return def;
}

std::shared_ptr<JavaHashMap> JavaHashMap::FromStrings(const std::map<std::string, std::string>& entries) {
    auto map = std::make_shared<JavaHashMap>();
    for (const auto& [k, v] : entries) map->Put(k, v);
    return map;
}

std::map<std::string, std::string> JavaHashMap::ToStrings(const JavaValue& value) {
    std::map<std::string, std::string> out;
    // The cast gives null both for a null object and for an object of another class, so one test
    // covers the two.
    auto* map = dynamic_cast<JavaHashMap*>(value.AsObject().get());
    if (!map) return out;
    // Entries() returns a copy, so a Put from another thread cannot disturb this loop.
    for (const auto& [k, v] : map->Entries()) {
        // Other types are skipped, not converted: {"a": "1", "b": 2} yields only "a".
        if (k.Type() == JavaType::String && v.Type() == JavaType::String) out[k.AsString()] = v.AsString();
    }
    return out;
}

JavaValue JavaHashMap::Put(const JavaValue& key, const JavaValue& value) {
    std::lock_guard lock(m_mutex);
    for (auto& entry : m_entries) {
        // An existing key keeps its position and the old value is returned, as java.util.Map.put
        // does.
        if (entry.first.Equals(key)) return std::exchange(entry.second, value);
    }
    m_entries.emplace_back(key, value);
    return {};
}

JavaValue JavaHashMap::Get(const JavaValue& key) const {
    std::lock_guard lock(m_mutex);
    for (const auto& entry : m_entries) {
        if (entry.first.Equals(key)) return entry.second;
    }
    // Null also comes back for a key stored with a null value; ContainsKey tells the two apart.
    return {};
}

bool JavaHashMap::ContainsKey(const JavaValue& key) const {
    std::lock_guard lock(m_mutex);
    for (const auto& entry : m_entries) {
        if (entry.first.Equals(key)) return true;
    }
    return false;
}

int JavaHashMap::Size() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_entries.size());
}

std::vector<std::pair<JavaValue, JavaValue>> JavaHashMap::Entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}
