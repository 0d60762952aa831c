/*
 * Tests a simulated Java side, where classes are tables of C++ lambdas registered in the static
 * JavaRuntime. Calls go out through AndroidJavaClass and AndroidJavaObject, are matched to a
 * lambda by name and argument types, and come back as typed values; callbacks travel the other
 * way, through InvokeProxy to a handler registered on a proxy. A failing call does not throw but
 * logs an error and returns a default, so the tests check the log along with the result. Since the
 * registry outlives a single test, the fixture resets it and registers its three classes anew each
 * time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/android/AndroidJava.h"
#include "engine/android/AndroidJavaProxy.h"
#include "engine/android/JavaHashMap.h"
#include "engine/android/JavaRuntime.h"
#include "engine/log/Debug.h"

namespace {

constexpr const char* kCalc = "com.test.Calc";
constexpr const char* kCounter = "com.test.Counter";
constexpr const char* kSdk = "com.test.Sdk";
// Used both as the parameter type of setCallback and as the default interface of
// RecordingCallback; the two must match for the proxy to be accepted.
constexpr const char* kCallback = "com.test.ICallback";

// The C++ state behind a Java Counter. Instance methods registered with Method<CounterImpl>
// receive this type, so an object that merely carries the same class name is refused as a
// receiver.
struct CounterImpl : JavaObjectImpl {
    explicit CounterImpl(std::string n) : JavaObjectImpl(kCounter), name(std::move(n)) {}
    std::string name;
    int count = 0;
};

// What the fake SDK saw, for the tests to read back.
struct SdkRecord {
    // Each entry starts with a mark of the overload that ran: "1:", "3:" or "map:".
    std::vector<std::string> events;
    std::map<std::string, std::string> lastMap;
    JavaProxyRef callback;
};

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from a registry without classes left by another test, before the three fakes are
        // added.
        JavaRuntime::Reset();
        log = std::make_shared<MemoryLogSink>();
        Debug::AddSink(log);
        RegisterCalc();
        RegisterCounter();
        RegisterSdk();
    }
    void TearDown() override {
        Debug::RemoveSink(log);
        // The lambdas of the SDK class hold a pointer to this fixture, so the class must leave the
        // registry before the fixture is destroyed.
        JavaRuntime::Reset();
    }

    // The type list beside each name is what a call is matched against; the bodies rely on it and
    // read their arguments with the matching As... function without checking count or type.
    static void RegisterCalc() {
        JavaClassDef calc(kCalc);
        calc.StaticMethod("add", {"int", "int"},
                          [](const JavaArgs& a) { return JavaValue(a[0].AsInt() + a[1].AsInt()); })
            .StaticMethod("concat", {"String", "String"},
                          [](const JavaArgs& a) { return JavaValue(a[0].AsString() + a[1].AsString()); })
            .StaticMethod("isBig", {"long"},
                          [](const JavaArgs& a) { return JavaValue(a[0].AsLong() > (1LL << 40)); })
            .StaticMethod("half", {"double"},
                          [](const JavaArgs& a) { return JavaValue(a[0].AsDouble() / 2); })
            .StaticMethod("scale", {"float", "int"},
                          [](const JavaArgs& a) {
                              return JavaValue(a[0].AsFloat() * static_cast<float>(a[1].AsInt()));
                          })
            .StaticMethod("split", {"String"},
                          [](const JavaArgs& a) {
                              JavaStringArray parts;
                              std::string s = a[0].AsString();
                              // The <= keeps an empty last part. For "a,b,,c" (size 6) start runs
                              // 0, 2, 4, 5 and gives "a", "b", "", "c"; then end is 6, start
                              // becomes 7 and the loop stops. An empty string gives one empty
                              // part.
                              for (size_t start = 0, end; start <= s.size(); start = end + 1) {
                                  end = s.find(',', start);
                                  if (end == std::string::npos) end = s.size();
                                  parts.push_back(s.substr(start, end - start));
                              }
                              return JavaValue(parts);
                          })
            // Overloads by argument type; the answer names the one chosen.
            .StaticMethod("describe", {"int"}, [](const JavaArgs&) { return JavaValue("int"); })
            .StaticMethod("describe", {"long"}, [](const JavaArgs&) { return JavaValue("long"); })
            .StaticMethod("describe", {"String"}, [](const JavaArgs&) { return JavaValue("String"); })
            .StaticMethod("describe", {"Object"}, [](const JavaArgs&) { return JavaValue("Object"); })
            .StaticMethod("describe", {"String", "int"},
                          [](const JavaArgs&) { return JavaValue("String,int"); })
            .StaticMethod("explode", {},
                          [](const JavaArgs&) -> JavaValue {
                              // A JavaException already carries its Java class name in the text,
                              // which is logged as it stands. The std::out_of_range of the next
                              // method has none and is reported as a java.lang.RuntimeException.
                              throw JavaException("java.lang.IllegalStateException: boom");
                          })
            .StaticMethod(
                "crash", {},
                [](const JavaArgs&) -> JavaValue { throw std::out_of_range("index 7 out of range"); })
            .StaticField("VERSION", 30)
            .StaticField("NAME", "calc");
        JavaRuntime::RegisterClass(std::move(calc));
    }

    // Constructors are overloads too, told apart by their argument types. The boolean one
    // deliberately returns null, to show that a constructor that makes nothing is reported as a
    // failure.
    static void RegisterCounter() {
        JavaClassDef counter(kCounter);
        counter
            .Constructor(
                {}, [](const JavaArgs&) -> JavaObjectRef { return std::make_shared<CounterImpl>("anon"); })
            .Constructor({"String"},
                         [](const JavaArgs& a) -> JavaObjectRef {
                             return std::make_shared<CounterImpl>(a[0].AsString());
                         })
            .Constructor({"boolean"}, [](const JavaArgs&) -> JavaObjectRef { return nullptr; })
            .Method<CounterImpl>("increment", {"int"},
                                 [](CounterImpl& self, const JavaArgs& a) {
                                     // Answers the new total, so increment with 0 reads the count
                                     // without changing it.
                                     self.count += a[0].AsInt();
                                     return JavaValue(self.count);
                                 })
            .Method<CounterImpl>("getName", {},
                                 [](CounterImpl& self, const JavaArgs&) { return JavaValue(self.name); })
            .Method<CounterImpl>("reset", {},
                                 [](CounterImpl& self, const JavaArgs&) {
                                     self.count = 0;
                                     // An empty JavaValue stands for the result of a void method.
                                     return JavaValue();
                                 })
            .StaticMethod("getInstance", {},
                          [shared = std::make_shared<CounterImpl>("shared")](const JavaArgs&) {
                              // The shared counter is created once, when the lambda is built at
                              // registration, and each call returns that same object. Registering
                              // again for the next test makes a new one, so its count starts at 0.
                              return JavaValue(JavaObjectRef(shared));
                          });
        JavaRuntime::RegisterClass(std::move(counter));
    }

    // Not static like the other two, because its methods write what they receive into this
    // fixture's sdk record. onEvent has three overloads, while track declares the Map interface in
    // place of the HashMap class.
    void RegisterSdk() {
        JavaClassDef def(kSdk);
        def.StaticMethod("onEvent", {"String"},
                         [this](const JavaArgs& a) {
                             sdk.events.push_back("1:" + a[0].AsString());
                             return JavaValue();
                         })
            .StaticMethod("onEvent", {"String", "String", "String"},
                          [this](const JavaArgs& a) {
                              sdk.events.push_back("3:" + a[0].AsString() + "," + a[1].AsString() + "=" +
                                                   a[2].AsString());
                              return JavaValue();
                          })
            .StaticMethod("onEvent", {"String", "java.util.HashMap"},
                          [this](const JavaArgs& a) {
                              sdk.events.push_back("map:" + a[0].AsString());
                              sdk.lastMap = JavaHashMap::ToStrings(a[1]);
                              return JavaValue();
                          })
            .StaticMethod("track", {"String", "java.util.Map"},
                          [this](const JavaArgs& a) {
                              sdk.lastMap = JavaHashMap::ToStrings(a[1]);
                              return JavaValue();
                          })
            .StaticMethod("setCallback", {kCallback}, [this](const JavaArgs& a) {
                // Keeps a reference after the call returns, as an SDK does with a listener, so a
                // test can fire the callback later.
                sdk.callback = a[0].AsProxy();
                return JavaValue();
            });
        JavaRuntime::RegisterClass(std::move(def));
    }

    size_t ErrorCount() const {
        size_t n = 0;
        // The comparison adds 1 or 0, so lines of other log types do not count.
        for (const LogLine& l : log->lines) n += l.type == LogType::Error;
        return n;
    }

    std::shared_ptr<MemoryLogSink> log;
    SdkRecord sdk;
};

TEST_F(JavaBridgeTest, StaticCallsPassAndReturnTypedValues) {
    AndroidJavaClass calc(kCalc);
    EXPECT_TRUE(calc.Exists());
    EXPECT_EQ(calc.CallStatic<int>("add", 2, 40), 42);
    // A string literal and a std::string both match a String parameter.
    EXPECT_EQ(calc.CallStatic<std::string>("concat", "note", std::string("dash")), "notedash");
    // The argument must already be 64 bits wide to match long, and 1 << 41 is above the method's
    // limit of 1 << 40.
    EXPECT_TRUE(calc.CallStatic<bool>("isBig", 1LL << 41));
    EXPECT_FALSE(calc.CallStatic<bool>("isBig", int64_t{7}));
    EXPECT_DOUBLE_EQ(calc.CallStatic<double>("half", 5.0), 2.5);
    EXPECT_FLOAT_EQ(calc.CallStatic<float>("scale", 1.5f, 3), 4.5f);
    EXPECT_EQ(calc.CallStatic<JavaStringArray>("split", "a,b,,c"), (JavaStringArray{"a", "b", "", "c"}));
    EXPECT_EQ(calc.GetStatic<int>("VERSION"), 30);
    EXPECT_EQ(calc.GetStatic<std::string>("NAME"), "calc");
    // The new value is kept in the registered class and is gone after the reset that ends the
    // test.
    calc.SetStatic("VERSION", 33);
    EXPECT_EQ(calc.GetStatic<int>("VERSION"), 33);
    // A void call discards whatever the method returns.
    calc.CallStatic("add", 1, 1);
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(JavaBridgeTest, ObjectsAreConstructedAndCalledByMethodName) {
    AndroidJavaObject named(kCounter, "coins");
    AndroidJavaObject anon(kCounter);
    ASSERT_FALSE(named.IsNull());
    EXPECT_EQ(named.ClassName(), kCounter);
    EXPECT_EQ(named.Call<std::string>("getName"), "coins");
    EXPECT_EQ(anon.Call<std::string>("getName"), "anon");

    EXPECT_EQ(named.Call<int>("increment", 5), 5);
    // The count belongs to the object: 5 + 2 gives 7 here, while the other counter still starts
    // from 0.
    EXPECT_EQ(named.Call<int>("increment", 2), 7);
    EXPECT_EQ(anon.Call<int>("increment", 1), 1);
    named.Call("reset");
    EXPECT_EQ(named.Call<int>("increment", 1), 1);

    // An object handed out by a static method is the same Java object on every call.
    AndroidJavaClass counterClass(kCounter);
    AndroidJavaObject a = counterClass.CallStatic<AndroidJavaObject>("getInstance");
    AndroidJavaObject b = counterClass.CallStatic<AndroidJavaObject>("getInstance");
    a.Call<int>("increment", 3);
    // The 3 added through one wrapper is seen through the other; adding 0 only reads it.
    EXPECT_EQ(b.Call<int>("increment", 0), 3);
    EXPECT_EQ(a.Impl(), b.Impl());

    // Dispose empties the wrapper, which from then on behaves as a null object.
    a.Dispose();
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(JavaBridgeTest, OverloadsAreChosenByArgumentTypes) {
    AndroidJavaClass calc(kCalc);
    auto map = std::make_shared<JavaHashMap>();
    struct Case {
        JavaArgs args;
        std::string chosen;
    };
    // The expected name is what the chosen describe body answers. An int could also be boxed into
    // Object, as the boolean in the last case is, but its own overload is preferred.
    const std::vector<Case> cases = {
        {{5}, "int"},
        {{5LL}, "long"},
        {{"text"}, "String"},
        {{std::string("text"), 1}, "String,int"},
        // null fits every reference overload; the first registered wins, as the platform picks one.
        {{nullptr}, "String"},
        {{JavaValue(map)}, "Object"},
        // A primitive with no overload of its own is boxed into Object.
        {{true}, "Object"},
    };
    for (const Case& c : cases) {
        // Goes to the runtime directly, since the wrapper takes its arguments one by one and not
        // as a ready list. The type asked for is String because every overload answers with a
        // string.
        EXPECT_EQ(JavaRuntime::CallStatic(kCalc, "describe", c.args, JavaType::String).AsString(), c.chosen)
            << "(" << DescribeArgTypes(c.args) << ")";
    }

    AndroidJavaClass sdkClass(kSdk);
    sdkClass.CallStatic("onEvent", "level_start");
    // The number of arguments picks the overload here: one string, then three.
    sdkClass.CallStatic("onEvent", "ad_button_show", "ad_position", "menu");
    EXPECT_EQ(sdk.events, (std::vector<std::string>{"1:level_start", "3:ad_button_show,ad_position=menu"}));
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(JavaBridgeTest, FailingCallsLogOneJavaErrorAndReturnTheDefault) {
    AndroidJavaClass calc(kCalc);
    // A wrapper can be made for a class that was never registered. The log is cleared before each
    // case runs, so the error expected there has to come from the call itself.
    AndroidJavaClass missing("com.test.Missing");
    struct Case {
        const char* what;
        std::function<void()> call;  // makes the call and checks the default it got
        std::string line;
    };
    // Each expected line is a part of the logged text, so some entries leave out the common
    // prefix. Matching is strict: an int is not widened to long, so isBig(5) finds no method, and
    // null never fits a primitive parameter. The result is strict as well: an int result asked for
    // as a string is a cast error and gives an empty string, not "3".
    const std::vector<Case> cases = {
        {"unknown class", [&] { EXPECT_EQ(missing.CallStatic<int>("add", 1, 2), 0); },
         "AndroidJavaException: java.lang.ClassNotFoundException: com.test.Missing"},
        {"unknown method", [&] { EXPECT_FALSE(calc.CallStatic<bool>("nope", 1)); },
         "AndroidJavaException: java.lang.NoSuchMethodError: com.test.Calc.nope(int)"},
        {"wrong argument types", [&] { EXPECT_EQ(calc.CallStatic<int>("add", 1, "2"), 0); },
         "java.lang.NoSuchMethodError: com.test.Calc.add(int, java.lang.String)"},
        {"too few arguments", [&] { EXPECT_EQ(calc.CallStatic<int>("add", 1), 0); },
         "java.lang.NoSuchMethodError: com.test.Calc.add(int)"},
        {"int where long is declared", [&] { EXPECT_FALSE(calc.CallStatic<bool>("isBig", 5)); },
         "java.lang.NoSuchMethodError: com.test.Calc.isBig(int)"},
        {"null where int is declared", [&] { EXPECT_EQ(calc.CallStatic<int>("add", nullptr, 1), 0); },
         "java.lang.NoSuchMethodError: com.test.Calc.add(null, int)"},
        {"result of another type", [&] { EXPECT_EQ(calc.CallStatic<std::string>("add", 1, 2), ""); },
         "java.lang.ClassCastException: com.test.Calc.add(int, int) returned int, expected java.lang.String"},
        {"object asked of a string method",
         [&] { EXPECT_TRUE(calc.CallStatic<AndroidJavaObject>("concat", "a", "b").IsNull()); },
         "returned java.lang.String, expected java.lang.Object"},
        {"unknown field", [&] { EXPECT_EQ(calc.GetStatic<int>("MISSING"), 0); },
         "java.lang.NoSuchFieldError: com.test.Calc.MISSING"},
        {"field of another type", [&] { EXPECT_EQ(calc.GetStatic<std::string>("VERSION"), ""); },
         "java.lang.ClassCastException: com.test.Calc.VERSION returned int"},
        {"set of an unknown field", [&] { calc.SetStatic("MISSING", 1); },
         "java.lang.NoSuchFieldError: com.test.Calc.MISSING"},
        {"unknown class of an object", [&] { EXPECT_TRUE(AndroidJavaObject("com.test.Missing").IsNull()); },
         "java.lang.ClassNotFoundException: com.test.Missing"},
        {"no such constructor", [&] { EXPECT_TRUE(AndroidJavaObject(kCounter, 5).IsNull()); },
         "java.lang.NoSuchMethodError: com.test.Counter.<init>(int)"},
        {"constructor that makes nothing", [&] { EXPECT_TRUE(AndroidJavaObject(kCounter, true).IsNull()); },
         "java.lang.InstantiationException: com.test.Counter (in com.test.Counter.<init>(boolean))"},
        {"call on a null object", [&] { EXPECT_EQ(AndroidJavaObject().Call<int>("increment", 1), 0); },
         "java.lang.NullPointerException: increment(int) called on a null object"},
        {"static method called on an instance",
         [&] { EXPECT_TRUE(AndroidJavaObject(kCounter).Call<AndroidJavaObject>("getInstance").IsNull()); },
         "java.lang.NoSuchMethodError: com.test.Counter.getInstance()"},
        {"instance method called statically",
         [&] { EXPECT_EQ(AndroidJavaClass(kCounter).CallStatic<int>("increment", 1), 0); },
         "java.lang.NoSuchMethodError: com.test.Counter.increment(int)"},
        {"receiver of another implementation",
         [&] {
             // It has the class name of a Counter but is not a CounterImpl. The method is
             // therefore found by name and the receiver is refused afterwards, which is why the
             // message names the same class twice.
             auto stranger = std::make_shared<JavaObjectImpl>(kCounter);
             EXPECT_TRUE(JavaRuntime::Call(stranger, "increment", {1}, JavaType::Int).IsNull());
         },
         "java.lang.ClassCastException: com.test.Counter cannot be cast to com.test.Counter"},
        {"Java exception in the method", [&] { EXPECT_EQ(calc.CallStatic<int>("explode"), 0); },
         "AndroidJavaException: java.lang.IllegalStateException: boom (in com.test.Calc.explode())"},
        {"C++ exception in the method", [&] { calc.CallStatic("crash"); },
         "AndroidJavaException: java.lang.RuntimeException: index 7 out of range"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that exactly one error per failing call can be required.
        log->lines.clear();
        c.call();
        EXPECT_EQ(ErrorCount(), 1u) << c.what;
        EXPECT_TRUE(log->Contains(c.line)) << c.what << ": expected \"" << c.line << "\"";
    }
}

TEST_F(JavaBridgeTest, UnregisteredClassesFailLikeMissingOnes) {
    AndroidJavaClass calc(kCalc);
    // The wrapper was made while the class still existed. It must look the class up on each use,
    // or it would go on calling a class that has been removed.
    JavaRuntime::UnregisterClass(kCalc);
    EXPECT_FALSE(calc.Exists());
    EXPECT_EQ(calc.CallStatic<int>("add", 1, 2), 0);
    EXPECT_TRUE(log->Contains("java.lang.ClassNotFoundException: com.test.Calc"));
    // The built-in map survives a reset.
    JavaRuntime::Reset();
    EXPECT_TRUE(JavaRuntime::HasClass("java.util.HashMap"));
    EXPECT_FALSE(JavaRuntime::HasClass(kCounter));
}

TEST_F(JavaBridgeTest, HashMapRoundTrip) {
    AndroidJavaObject map("java.util.HashMap");
    ASSERT_FALSE(map.IsNull());
    // A null result is accepted as a null object without an error, unlike a result of the wrong
    // type.
    EXPECT_TRUE(map.Call<AndroidJavaObject>("put", "level", "3").IsNull());  // no previous value
    map.Call("put", "mode", "hard");
    EXPECT_EQ(map.Call<std::string>("put", "level", "4"), "3");  // put answers the value it replaced
    map.Call("put", "count", 7);

    // Three keys after four puts, because the second "level" replaced the first.
    EXPECT_EQ(map.Call<int>("size"), 3);
    EXPECT_EQ(map.Call<std::string>("get", "level"), "4");
    EXPECT_EQ(map.Call<int>("get", "count"), 7);
    EXPECT_TRUE(map.Call<bool>("containsKey", "mode"));
    EXPECT_FALSE(map.Call<bool>("containsKey", "missing"));
    // A missing key gives null, which reads as an empty string; the error count below shows that
    // this is not treated as a failed call.
    EXPECT_EQ(map.Call<std::string>("get", "missing"), "");
    EXPECT_EQ(ErrorCount(), 0u);

    // Handed to a method that declares the map class, and one that declares its interface.
    AndroidJavaClass sdkClass(kSdk);
    sdkClass.CallStatic("onEvent", "level_end", map);
    EXPECT_EQ(sdk.events, (std::vector<std::string>{"map:level_end"}));
    // "count" is absent because its value is the int 7; the conversion to strings takes over only
    // the string values.
    EXPECT_EQ(sdk.lastMap, (std::map<std::string, std::string>{{"level", "4"}, {"mode", "hard"}}));

    // Emptied first, so that the next check cannot pass on what the previous call left.
    sdk.lastMap.clear();
    sdkClass.CallStatic("track", "x", JavaValue(JavaHashMap::FromStrings({{"k", "v"}})));
    EXPECT_EQ(sdk.lastMap, (std::map<std::string, std::string>{{"k", "v"}}));
    EXPECT_EQ(ErrorCount(), 0u);

    // Something that is not a map is not taken for one.
    sdkClass.CallStatic("onEvent", "x", AndroidJavaObject(kCounter));
    EXPECT_TRUE(log->Contains(
        "java.lang.NoSuchMethodError: com.test.Sdk.onEvent(java.lang.String, com.test.Counter)"));
}

// A proxy that writes down the calls it receives. Its handlers are registered by Java method name
// in the constructor and capture this, so they are valid only as long as the proxy lives; the
// tests hold it in a shared_ptr.
class RecordingCallback : public AndroidJavaProxy {
public:
    explicit RecordingCallback(const std::string& interfaceName = kCallback)
        : AndroidJavaProxy(interfaceName) {
        Register("onInitSuccess", [this] { calls.push_back("onInitSuccess"); });
        Register("onReward", [this](const JavaArgs& a) {
            // ArgAt turns an argument that was not sent into null, and null reads as 0 and false.
            // A call with just "short" is thus recorded as "onReward short 0 false" and does not
            // fail.
            calls.push_back("onReward " + ArgAt(a, 0).AsString() + " " + std::to_string(ArgAt(a, 1).AsInt()) +
                            " " + (ArgAt(a, 2).AsBool() ? "true" : "false"));
        });
        // This form passes the handler's value back to the Java caller; a handler added with
        // Register leaves the caller with null.
        RegisterWithResult("getChannel", [](const JavaArgs&) { return JavaValue("desktop"); });
        // Throws on purpose, to show that the exception ends in InvokeProxy and does not reach the
        // SDK that made the callback.
        Register("onBroken", [](const JavaArgs&) { throw std::runtime_error("handler failed"); });
    }
    std::vector<std::string> calls;
};

TEST_F(JavaBridgeTest, ProxyMethodsAreCalledByName) {
    auto proxy = std::make_shared<RecordingCallback>();
    AndroidJavaClass(kSdk).CallStatic("setCallback", proxy);
    // The SDK must receive the very proxy that was passed, since the calls are read back from it
    // below.
    ASSERT_EQ(sdk.callback, proxy);

    EXPECT_TRUE(JavaRuntime::InvokeProxy(sdk.callback, "onInitSuccess", {}).IsNull());
    JavaRuntime::InvokeProxy(sdk.callback, "onReward", {"ok", 0, true});
    // Fewer arguments than the handler reads come through as null.
    JavaRuntime::InvokeProxy(sdk.callback, "onReward", {"short"});
    EXPECT_EQ(JavaRuntime::InvokeProxy(sdk.callback, "getChannel", {}).AsString(), "desktop");
    EXPECT_EQ(proxy->calls,
              (std::vector<std::string>{"onInitSuccess", "onReward ok 0 true", "onReward short 0 false"}));
    EXPECT_EQ(ErrorCount(), 0u);
}

// A callback comes from SDK code that knows nothing of C++ exceptions, so an unknown method, a
// throwing handler and a null proxy must each end as one logged error and a null result.
TEST_F(JavaBridgeTest, ProxyFailuresAreLoggedNotThrown) {
    auto proxy = std::make_shared<RecordingCallback>();
    struct Case {
        const char* what;
        JavaProxyRef target;
        std::string method;
        JavaArgs args;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"unknown method",
         proxy,
         "onMissing",
         {3},
         "AndroidJavaException: java.lang.NoSuchMethodError: No such proxy method: "
         "com.test.ICallback.onMissing(int)"},
        {"handler throws", proxy, "onBroken", {}, "java.lang.RuntimeException: handler failed"},
        {"null proxy",
         nullptr,
         "onInitSuccess",
         {},
         "java.lang.NullPointerException: proxy method onInitSuccess()"},
    };
    for (const Case& c : cases) {
        log->lines.clear();
        // An exception escaping from here would fail the test, so this line checks the "not
        // thrown" half as well as the result.
        EXPECT_TRUE(JavaRuntime::InvokeProxy(c.target, c.method, c.args).IsNull()) << c.what;
        EXPECT_EQ(ErrorCount(), 1u) << c.what;
        EXPECT_TRUE(log->Contains(c.line)) << c.what;
    }

    // A proxy of another interface does not fit the parameter.
    log->lines.clear();
    AndroidJavaClass(kSdk).CallStatic("setCallback", std::make_shared<RecordingCallback>("com.test.IOther"));
    // No proxy was set earlier in this test, so null shows that the method body never ran: the
    // interface name is checked while the method is being matched.
    EXPECT_EQ(sdk.callback, nullptr);
    EXPECT_TRUE(log->Contains("java.lang.NoSuchMethodError: com.test.Sdk.setCallback(com.test.IOther)"));
}

}  // namespace
