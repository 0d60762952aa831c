#pragma once
// A game-side object implementing a Java interface. The Java side calls it by method name, on its
// own threads; handlers should only hand work to the main thread.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/android/JavaValue.h"

class AndroidJavaProxy {
public:
    using Handler = std::function<JavaValue(const JavaArgs& args)>;

    explicit AndroidJavaProxy(std::string interfaceName) : m_interfaceName(std::move(interfaceName)) {}
    virtual ~AndroidJavaProxy() = default;
    AndroidJavaProxy(const AndroidJavaProxy&) = delete;
    AndroidJavaProxy& operator=(const AndroidJavaProxy&) = delete;

    const std::string& InterfaceName() const { return m_interfaceName; }

    // Default: the handler registered under methodName; an unknown method logs an error and gives null.
    virtual JavaValue Invoke(const std::string& methodName, const JavaArgs& args);

    // Register every method before the proxy is handed to Java: the table is not guarded.
    void Register(const std::string& methodName, std::function<void()> handler);
    void Register(const std::string& methodName, std::function<void(const JavaArgs& args)> handler);
    void RegisterWithResult(const std::string& methodName, Handler handler);

private:
    std::string m_interfaceName;
    std::unordered_map<std::string, Handler> m_handlers;
};
