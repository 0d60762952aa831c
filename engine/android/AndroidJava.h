/*
 * Gives game code typed C++ calls onto the class registry in JavaRuntime. Arguments are boxed into
 * JavaArgs, the runtime picks an implementation by name and argument types, and the boxed result
 * is unwrapped to R. R is used twice per call: ExpectedType tells the runtime which result to
 * accept, and FromValue unboxes it, so a new return type needs a branch in both. The handles hold
 * just an object reference or a class name.
 */
#pragma once
// Game-side handles on Java classes and objects, called by method name with boxed arguments:
//   AndroidJavaClass cls("com.example.Sdk");
//   AndroidJavaObject sdk = cls.CallStatic<AndroidJavaObject>("getInstance");
//   bool ready = sdk.Call<bool>("isReady");  sdk.Call("show", "menu", 3);
// A failing call logs an "AndroidJavaException" error line and returns the default of R.
#include <string>
#include <type_traits>

#include "engine/android/JavaRuntime.h"
#include "engine/android/JavaValue.h"

// Copies of a handle share one Java object. A null handle may be called too: the runtime logs a
// NullPointerException and the caller gets the default of R.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(JavaObjectRef impl) : m_impl(std::move(impl)) {}
    // new className(args...); a null handle when the class or constructor is missing.
    template <class... A>
    explicit AndroidJavaObject(const std::string& className, const A&... args)
        : m_impl(JavaRuntime::NewObject(className, JavaArgs{JavaValue(args)...})) {}

    // R defaults to void, so a plain Call("show") accepts a result of whatever type and drops it.
    template <class R = void, class... A>
    R Call(const std::string& method, const A&... args) const;

    bool IsNull() const { return !m_impl; }
    const JavaObjectRef& Impl() const { return m_impl; }
    std::string ClassName() const { return m_impl ? m_impl->ClassName() : std::string(); }
    // Lets go of the Java reference, as the device's handles must be released.
    void Dispose() { m_impl.reset(); }

private:
    // Null after default construction, a failed constructor call or Dispose().
    JavaObjectRef m_impl;
};

// Keeps the name alone and looks the class up again on each use, so a handle made before the class
// is registered starts working afterwards. That is also why Dispose() has nothing to release.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : m_className(std::move(className)) {}

    template <class R = void, class... A>
    R CallStatic(const std::string& method, const A&... args) const;
    template <class R>
    R GetStatic(const std::string& field) const;
    // The field must already be declared by the class definition. Writing an unknown one logs
    // NoSuchFieldError and creates nothing.
    template <class T>
    void SetStatic(const std::string& field, const T& value) const {
        JavaRuntime::SetStatic(m_className, field, JavaValue(value));
    }

    const std::string& ClassName() const { return m_className; }
    bool Exists() const { return JavaRuntime::HasClass(m_className); }
    void Dispose() {}

private:
    std::string m_className;
};

namespace javabridge {

// Types must agree exactly: Call<int> on a method that returns a long is reported as a
// ClassCastException, not narrowed. JavaValue and void map to Any, which switches the check off.
template <class R>
constexpr JavaType ExpectedType() {
    if constexpr (std::is_same_v<R, bool>)
        return JavaType::Boolean;
    else if constexpr (std::is_same_v<R, int>)
        return JavaType::Int;
    else if constexpr (std::is_same_v<R, long long> || std::is_same_v<R, long>)
        return JavaType::Long;
    else if constexpr (std::is_same_v<R, float>)
        return JavaType::Float;
    else if constexpr (std::is_same_v<R, double>)
        return JavaType::Double;
    else if constexpr (std::is_same_v<R, std::string>)
        return JavaType::String;
    else if constexpr (std::is_same_v<R, JavaStringArray>)
        return JavaType::StringArray;
    else if constexpr (std::is_same_v<R, AndroidJavaObject> || std::is_same_v<R, JavaObjectRef>)
        return JavaType::Object;
    else if constexpr (std::is_same_v<R, JavaValue> || std::is_void_v<R>)
        return JavaType::Any;
    else
        static_assert(sizeof(R) == 0, "no Java type for this return type");
}

// By now the runtime has checked the type, or replaced a bad result with null. The last branch
// serves R = JavaValue, which is handed on still boxed.
template <class R>
R FromValue(const JavaValue& v) {
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (std::is_same_v<R, bool>)
        return v.AsBool();
    else if constexpr (std::is_same_v<R, int>)
        return v.AsInt();
    else if constexpr (std::is_same_v<R, long long> || std::is_same_v<R, long>)
        return static_cast<R>(v.AsLong());
    else if constexpr (std::is_same_v<R, float>)
        return v.AsFloat();
    else if constexpr (std::is_same_v<R, double>)
        return v.AsDouble();
    else if constexpr (std::is_same_v<R, std::string>)
        return v.AsString();
    else if constexpr (std::is_same_v<R, JavaStringArray>)
        return v.AsStringArray();
    else if constexpr (std::is_same_v<R, AndroidJavaObject>)
        return AndroidJavaObject(v.AsObject());
    else if constexpr (std::is_same_v<R, JavaObjectRef>)
        return v.AsObject();
    else
        return v;
}

}  // namespace javabridge

template <class R, class... A>
R AndroidJavaObject::Call(const std::string& method, const A&... args) const {
    // Call("show", "menu", 3) boxes two arguments, so just the overloads of "show" with two
    // parameters are considered.
    JavaValue v =
        JavaRuntime::Call(m_impl, method, JavaArgs{JavaValue(args)...}, javabridge::ExpectedType<R>());
    return javabridge::FromValue<R>(v);
}

template <class R, class... A>
R AndroidJavaClass::CallStatic(const std::string& method, const A&... args) const {
    JavaValue v = JavaRuntime::CallStatic(m_className, method, JavaArgs{JavaValue(args)...},
                                          javabridge::ExpectedType<R>());
    return javabridge::FromValue<R>(v);
}

template <class R>
R AndroidJavaClass::GetStatic(const std::string& field) const {
    // Without this, void would map to Any and the read would compile while silently dropping its
    // value.
    static_assert(!std::is_void_v<R>, "a field has a type");
    return javabridge::FromValue<R>(
        JavaRuntime::GetStatic(m_className, field, javabridge::ExpectedType<R>()));
}
