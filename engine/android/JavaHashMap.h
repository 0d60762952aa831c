#pragma once
// The built-in java.util.HashMap: game code fills one with put(key, value) to pass a dictionary.
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/android/JavaRuntime.h"

class JavaHashMap : public JavaObjectImpl {
public:
    static constexpr const char* kClassName = "java.util.HashMap";

    JavaHashMap() : JavaObjectImpl(kClassName) {}

    // put(Object, Object) -> Object, get(Object) -> Object, size() -> int, containsKey(Object) -> boolean.
    static JavaClassDef Definition();

    // Helpers for implementations that receive a map, and for building one without calls.
    static std::shared_ptr<JavaHashMap> FromStrings(const std::map<std::string, std::string>& entries);
    // The string entries of a HashMap argument; empty for anything else.
    static std::map<std::string, std::string> ToStrings(const JavaValue& value);

    JavaValue Put(const JavaValue& key, const JavaValue& value);
    JavaValue Get(const JavaValue& key) const;
    bool ContainsKey(const JavaValue& key) const;
    int Size() const;
    std::vector<std::pair<JavaValue, JavaValue>> Entries() const;

private:
    mutable std::mutex m_mutex;
    // Keys compare with Java's equals(); maps passed over the bridge hold a handful of entries.
    std::vector<std::pair<JavaValue, JavaValue>> m_entries;
};
