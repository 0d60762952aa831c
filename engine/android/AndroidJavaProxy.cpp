/*
 * Routes calls made by the Java side to handlers kept in one table by method name. The Register
 * overloads wrap handlers so that they answer null; RegisterWithResult passes the handler's own
 * result back.
 */
#include "engine/android/AndroidJavaProxy.h"

#include "engine/log/Debug.h"

JavaValue AndroidJavaProxy::Invoke(const std::string& methodName, const JavaArgs& args) {
    auto it = m_handlers.find(methodName);
    if (it == m_handlers.end()) {
        Debug::LogError(
            fmt::format("AndroidJavaException: java.lang.NoSuchMethodError: No such proxy method: {}.{}({})",
                        m_interfaceName, methodName, DescribeArgTypes(args)));
        return {};
    }
    return it->second(args);
}

void AndroidJavaProxy::Register(const std::string& methodName, std::function<void()> handler) {
    m_handlers[methodName] = [handler = std::move(handler)](const JavaArgs&) -> JavaValue {
        // An empty handler still makes the name known, so calling it gives null without an error
        // line.
        if (handler) handler();
        return {};
    };
}

void AndroidJavaProxy::Register(const std::string& methodName,
                                std::function<void(const JavaArgs& args)> handler) {
    m_handlers[methodName] = [handler = std::move(handler)](const JavaArgs& args) -> JavaValue {
        if (handler) handler(args);
        return {};
    };
}

void AndroidJavaProxy::RegisterWithResult(const std::string& methodName, Handler handler) {
    // An empty handler is ignored, and one registered earlier under the name stays.
    if (handler) m_handlers[methodName] = std::move(handler);
}
