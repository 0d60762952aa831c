#pragma once
// Readable class names for log lines and object names ("MRXSDKManager", not a mangled symbol).
#include <string>
#include <typeinfo>

std::string TypeNameOf(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeNameOf(typeid(T));
}
