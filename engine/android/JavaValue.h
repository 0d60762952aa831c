#pragma once
// A value crossing the Java bridge: a primitive, a string, a string array, an object or a proxy.
#include <cstddef>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class JavaObjectImpl;
class AndroidJavaProxy;
class AndroidJavaObject;

using JavaObjectRef = std::shared_ptr<JavaObjectImpl>;
using JavaProxyRef = std::shared_ptr<AndroidJavaProxy>;
using JavaStringArray = std::vector<std::string>;

// The order follows the alternatives of JavaValue's variant.
enum class JavaType {
    Null = 0,
    Boolean,
    Int,
    Long,
    Float,
    Double,
    String,
    StringArray,
    Object,
    Proxy,
    Any,  // only as an expected return type: whatever the method returns
};

// "int", "java.lang.String", ...; Object and Proxy have no fixed name and give "java.lang.Object".
const char* JavaTypeName(JavaType type);
bool IsJavaPrimitive(JavaType type);

class JavaValue {
public:
    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool v) : m_data(v) {}
    JavaValue(int v) : m_data(v) {}
    // Java long is 64 bits; both spellings of a 64-bit integer map to it.
    JavaValue(long v) : m_data(static_cast<long long>(v)) {}
    JavaValue(long long v) : m_data(v) {}
    JavaValue(float v) : m_data(v) {}
    JavaValue(double v) : m_data(v) {}
    JavaValue(const char* v);
    JavaValue(std::string v) : m_data(std::move(v)) {}
    JavaValue(JavaStringArray v) : m_data(std::move(v)) {}
    JavaValue(JavaObjectRef v);
    JavaValue(JavaProxyRef v);
    JavaValue(const AndroidJavaObject& v);

    JavaType Type() const { return static_cast<JavaType>(m_data.index()); }
    bool IsNull() const { return Type() == JavaType::Null; }
    // The Java type of this value: a primitive name, "java.lang.String", the object's class name,
    // the proxy's interface name, or "null".
    std::string TypeName() const;

    // Lenient reads for callers that know what to expect: numbers convert between each other, anything
    // else gives the type's default (false, 0, empty, null).
    bool AsBool() const;
    int AsInt() const;
    long long AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    std::string AsString() const;
    JavaStringArray AsStringArray() const;
    JavaObjectRef AsObject() const;
    JavaProxyRef AsProxy() const;

    // Java equals() for the kinds the bridge carries: by value, objects and proxies by identity.
    bool Equals(const JavaValue& other) const;

private:
    std::variant<std::monostate, bool, int, long long, float, double, std::string, JavaStringArray,
                 JavaObjectRef, JavaProxyRef>
        m_data;
};

using JavaArgs = std::vector<JavaValue>;

// args[index], or null when the Java side passed fewer arguments.
const JavaValue& ArgAt(const JavaArgs& args, size_t index);
// "int, java.lang.String" for error lines.
std::string DescribeArgTypes(const JavaArgs& args);
