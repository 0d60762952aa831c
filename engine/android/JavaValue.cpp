/*
 * Builds, names, reads and compares the values that cross the Java bridge. The constructors here
 * leave the variant empty for a null pointer or reference, so one IsNull check covers each kind of
 * null, and TypeName relies on that when it dereferences a stored object or proxy. The readers
 * don't fail on a value of an unsuitable kind but return a default. Two helpers do the same
 * service for whole argument lists.
 */
#include "engine/android/JavaValue.h"

#include "engine/android/AndroidJava.h"
#include "engine/android/AndroidJavaProxy.h"
#include "engine/android/JavaRuntime.h"

const char* JavaTypeName(JavaType type) {
    switch (type) {
        case JavaType::Null:
            return "null";
        case JavaType::Boolean:
            return "boolean";
        case JavaType::Int:
            return "int";
        case JavaType::Long:
            return "long";
        case JavaType::Float:
            return "float";
        case JavaType::Double:
            return "double";
        case JavaType::String:
            return "java.lang.String";
        case JavaType::StringArray:
            return "java.lang.String[]";
        case JavaType::Object:
            return "java.lang.Object";
        case JavaType::Proxy:
            return "java.lang.Object";
        case JavaType::Any:
            return "java.lang.Object";
    }
    return "java.lang.Object";
}

bool IsJavaPrimitive(JavaType type) {
    switch (type) {
        case JavaType::Boolean:
        case JavaType::Int:
        case JavaType::Long:
        case JavaType::Float:
        case JavaType::Double:
            return true;
        default:
            return false;
    }
}

// A null pointer is Java's null whatever its static type.
JavaValue::JavaValue(const char* v) {
    if (v) m_data = std::string(v);
}

// Storing a null reference would make Type() report Object and TypeName call ClassName on nothing,
// so null stays in the variant's empty state.
JavaValue::JavaValue(JavaObjectRef v) {
    if (v) m_data = std::move(v);
}

JavaValue::JavaValue(JavaProxyRef v) {
    if (v) m_data = std::move(v);
}

JavaValue::JavaValue(const AndroidJavaObject& v) {
    if (v.Impl()) m_data = v.Impl();
}

std::string JavaValue::TypeName() const {
    switch (Type()) {
        case JavaType::Object:
            return std::get<JavaObjectRef>(m_data)->ClassName();
        case JavaType::Proxy:
            return std::get<JavaProxyRef>(m_data)->InterfaceName();
        default:
            return JavaTypeName(Type());
    }
}

// Only a stored boolean counts; an int 1 reads as false.
bool JavaValue::AsBool() const {
    const bool* v = std::get_if<bool>(&m_data);
    return v ? *v : false;
}

// Goes through AsLong, so fractions are cut toward zero (-2.7 gives -2) and a long beyond the int
// range is narrowed instead of clamped.
int JavaValue::AsInt() const {
    return static_cast<int>(AsLong());
}

long long JavaValue::AsLong() const {
    switch (Type()) {
        case JavaType::Int:
            return std::get<int>(m_data);
        case JavaType::Long:
            return std::get<long long>(m_data);
        case JavaType::Float:
            return static_cast<long long>(std::get<float>(m_data));
        case JavaType::Double:
            return static_cast<long long>(std::get<double>(m_data));
        default:
            return 0;
    }
}

float JavaValue::AsFloat() const {
    return static_cast<float>(AsDouble());
}

double JavaValue::AsDouble() const {
    switch (Type()) {
        case JavaType::Int:
            return std::get<int>(m_data);
        case JavaType::Long:
            return static_cast<double>(std::get<long long>(m_data));
        case JavaType::Float:
            return std::get<float>(m_data);
        case JavaType::Double:
            return std::get<double>(m_data);
        default:
            return 0.0;
    }
}

// Doesn't format other kinds: an int 5 gives an empty string, not "5".
std::string JavaValue::AsString() const {
    const std::string* v = std::get_if<std::string>(&m_data);
    return v ? *v : std::string();
}

JavaStringArray JavaValue::AsStringArray() const {
    const JavaStringArray* v = std::get_if<JavaStringArray>(&m_data);
    return v ? *v : JavaStringArray();
}

JavaObjectRef JavaValue::AsObject() const {
    const JavaObjectRef* v = std::get_if<JavaObjectRef>(&m_data);
    return v ? *v : nullptr;
}

JavaProxyRef JavaValue::AsProxy() const {
    const JavaProxyRef* v = std::get_if<JavaProxyRef>(&m_data);
    return v ? *v : nullptr;
}

// The variant compares the held kind before the content, so int 1 and long 1 differ while two
// nulls are equal. Shared pointers compare by address, which gives objects and proxies identity.
bool JavaValue::Equals(const JavaValue& other) const {
    return m_data == other.m_data;
}

// The shared static null lets a missing argument be returned by reference; otherwise the reference
// points into args and lasts no longer than its element.
const JavaValue& ArgAt(const JavaArgs& args, size_t index) {
    static const JavaValue null;
    return index < args.size() ? args[index] : null;
}

std::string DescribeArgTypes(const JavaArgs& args) {
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += args[i].TypeName();
    }
    return out;
}
