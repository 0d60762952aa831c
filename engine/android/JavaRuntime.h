#pragma once
// The desktop's Java side: classes implemented in C++ and registered by name, called by name.
//
// A call that names an unknown class, method, field or argument list fails the way a Java call fails
// on the device: one "AndroidJavaException: ..." error line and the type's default for the caller.
// Nothing thrown by an implementation crosses the bridge.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/android/JavaValue.h"

// Thrown by an implementation to act as a Java exception, e.g.
// throw JavaException("java.lang.IllegalStateException: not initialised").
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An instance of an implemented class. Implementations derive from it to keep their state; the Java
// side's threads may reach it, so such state guards itself.
class JavaObjectImpl {
public:
    explicit JavaObjectImpl(std::string className) : m_className(std::move(className)) {}
    virtual ~JavaObjectImpl() = default;
    const std::string& ClassName() const { return m_className; }

private:
    const std::string m_className;
};

class JavaClassDef {
public:
    using StaticFn = std::function<JavaValue(const JavaArgs& args)>;
    using InstanceFn = std::function<JavaValue(JavaObjectImpl& self, const JavaArgs& args)>;
    using CtorFn = std::function<JavaObjectRef(const JavaArgs& args)>;

    struct MethodEntry {
        std::string name;
        std::vector<std::string> params;  // Java type names, e.g. {"java.lang.String", "int"}
        StaticFn staticFn;                // set for static methods
        InstanceFn instanceFn;            // set for instance methods
    };
    struct CtorEntry {
        std::vector<std::string> params;
        CtorFn fn;
    };

    explicit JavaClassDef(std::string className) : m_name(std::move(className)) {}

    // Parameter types are Java names; "String", "String[]" and "Object" are short for the java.lang ones.
    // Methods of one name with different parameter types are overloads. Void methods return {}.
    JavaClassDef& StaticMethod(std::string name, std::vector<std::string> params, StaticFn fn);
    JavaClassDef& Method(std::string name, std::vector<std::string> params, InstanceFn fn);
    // The same with the instance already cast to the implementation's type; an instance of another
    // type fails like a Java call on the wrong receiver.
    template <class Self>
    JavaClassDef& Method(std::string name, std::vector<std::string> params,
                         std::function<JavaValue(Self& self, const JavaArgs& args)> fn) {
        std::string owner = m_name;
        return Method(std::move(name), std::move(params),
                      [owner, fn = std::move(fn)](JavaObjectImpl& self, const JavaArgs& args) -> JavaValue {
                          Self* typed = dynamic_cast<Self*>(&self);
                          if (!typed)
                              throw JavaException("java.lang.ClassCastException: " + self.ClassName() +
                                                  " cannot be cast to " + owner);
                          return fn(*typed, args);
                      });
    }
    JavaClassDef& Constructor(std::vector<std::string> params, CtorFn fn);
    JavaClassDef& StaticField(std::string name, JavaValue initial);
    // A superclass or interface, so that instances pass where a parameter names it.
    JavaClassDef& Implements(std::string typeName);

    const std::string& Name() const { return m_name; }
    const std::vector<MethodEntry>& Methods() const { return m_methods; }
    const std::vector<CtorEntry>& Constructors() const { return m_ctors; }
    const std::vector<std::pair<std::string, JavaValue>>& StaticFields() const { return m_fields; }
    const std::vector<std::string>& Supertypes() const { return m_supertypes; }

private:
    std::string m_name;
    std::vector<MethodEntry> m_methods;
    std::vector<CtorEntry> m_ctors;
    std::vector<std::pair<std::string, JavaValue>> m_fields;
    std::vector<std::string> m_supertypes;
};

// The one registry of the process. Every function is safe to call from any thread; implementations
// run outside its lock, so they may call back into it (create objects, call proxies, register).
class JavaRuntime {
public:
    // Replaces a class of the same name (its static fields start again from their initial values).
    static void RegisterClass(JavaClassDef def);
    static void UnregisterClass(const std::string& className);
    static bool HasClass(const std::string& className);
    // Back to the built-in classes only (java.util.HashMap); for tests.
    static void Reset();

    // `expected` is what the caller converts the result to: a result of another type is reported and
    // replaced by null. JavaType::Any takes any result.
    static JavaObjectRef NewObject(const std::string& className, const JavaArgs& args);
    static JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args,
                                JavaType expected = JavaType::Any);
    static JavaValue Call(const JavaObjectRef& self, const std::string& method, const JavaArgs& args,
                          JavaType expected = JavaType::Any);
    static JavaValue GetStatic(const std::string& className, const std::string& field,
                               JavaType expected = JavaType::Any);
    static void SetStatic(const std::string& className, const std::string& field, JavaValue value);

    // How implementations call a game-side proxy: a null proxy or a failing handler is logged, never thrown.
    static JavaValue InvokeProxy(const JavaProxyRef& proxy, const std::string& method, const JavaArgs& args);
};
