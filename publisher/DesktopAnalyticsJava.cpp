/*
 * Describes a Java class to the desktop Java runtime, with events that end in the call log and
 * configuration reads answered by the desktop SDK. getInstance wraps the current SDK in a small
 * object, and the instance methods reach the SDK through it.
 */
#include "publisher/DesktopAnalyticsJava.h"

#include <memory>

#include "engine/android/JavaHashMap.h"
#include "publisher/DesktopSdk.h"
#include "publisher/MRAndroidAnalytics.h"

namespace {

// Holds the SDK weakly, so a caller that keeps this object does not keep the SDK alive. Once the
// SDK is gone, events are dropped and reads answer the caller's default.
class DesktopAnalyticsObject : public JavaObjectImpl {
public:
    explicit DesktopAnalyticsObject(std::weak_ptr<DesktopSdk> sdk)
        : JavaObjectImpl(MRAndroidAnalytics::kJavaClass), m_sdk(std::move(sdk)) {}
    std::shared_ptr<DesktopSdk> Sdk() const { return m_sdk.lock(); }

private:
    std::weak_ptr<DesktopSdk> m_sdk;
};

void Note(DesktopAnalyticsObject& self, const std::string& call) {
    // The prefix keeps these entries apart from the SDK's own in the same log:
    // "AnalyticsManager.onEvent(x)" against "onEvent(x)".
    if (auto sdk = self.Sdk()) sdk->Note("AnalyticsManager." + call);
}

}  // namespace

JavaClassDef DesktopAnalyticsJavaClass() {
    using Self = DesktopAnalyticsObject;
    using Args = const JavaArgs&;
    using Fn = std::function<JavaValue(Self&, Args)>;
    const std::string S = "String";
    JavaClassDef def(MRAndroidAnalytics::kJavaClass);
    // Each call makes a new object, so nothing may be stored in it; without a current SDK the
    // result is an empty value.
    def.StaticMethod("getInstance", {}, [](Args) -> JavaValue {
        std::shared_ptr<DesktopSdk> sdk = DesktopSdk::Current();
        if (!sdk) return JavaValue();
        return JavaValue(JavaObjectRef(std::make_shared<DesktopAnalyticsObject>(sdk)));
    });
    // The overloads differ only in signature: each notes the event name and leaves its other
    // arguments out of the log.
    def.Method<Self>("onEvent", {S}, Fn([](Self& s, Args a) {
                         Note(s, "onEvent(" + a[0].AsString() + ")");
                         return JavaValue();
                     }));
    def.Method<Self>("onEvent", {S, S}, Fn([](Self& s, Args a) {
                         Note(s, "onEvent(" + a[0].AsString() + ")");
                         return JavaValue();
                     }));
    def.Method<Self>("onEvent", {S, "java.util.HashMap"}, Fn([](Self& s, Args a) {
                         Note(s, "onEvent(" + a[0].AsString() + ")");
                         return JavaValue();
                     }));
    def.Method<Self>("onEvent", {S, S, S, S, S}, Fn([](Self& s, Args a) {
                         Note(s, "onEvent(" + a[0].AsString() + ")");
                         return JavaValue();
                     }));
    def.Method<Self>("getInt", {S, "int"}, Fn([](Self& s, Args a) {
                         auto sdk = s.Sdk();
                         // The second argument is the fallback, so a read with default 30 gives 30
                         // when the SDK is gone.
                         return JavaValue(sdk ? sdk->ConfigInt(a[0].AsString(), a[1].AsInt()) : a[1].AsInt());
                     }));
    def.Method<Self>(
        "getString", {S, S}, Fn([](Self& s, Args a) {
            auto sdk = s.Sdk();
            return JavaValue(sdk ? sdk->ConfigString(a[0].AsString(), a[1].AsString()) : a[1].AsString());
        }));
    def.Method<Self>(
        "getBool", {S, "boolean"}, Fn([](Self& s, Args a) {
            auto sdk = s.Sdk();
            return JavaValue(sdk ? sdk->ConfigBool(a[0].AsString(), a[1].AsBool()) : a[1].AsBool());
        }));
    return def;
}
