// SDK threads report through proxies; the proxies only queue, and the game sees every report on the
// main thread. Built with ThreadSanitizer as well, so it needs only the bridge, the queue and the log.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/MainThreadQueue.h"
#include "engine/android/AndroidJava.h"
#include "engine/android/AndroidJavaProxy.h"
#include "engine/android/JavaHashMap.h"
#include "engine/android/JavaRuntime.h"
#include "engine/log/Debug.h"

namespace {

constexpr const char* kSdk = "com.test.ThreadedSdk";
constexpr const char* kInitCallback = "com.test.IInitCallback";

// Everything it records is written by queued actions, so only on the main thread.
class InitCallback : public AndroidJavaProxy {
public:
    explicit InitCallback(MainThreadQueue& queue) : AndroidJavaProxy(kInitCallback), m_queue(queue) {
        Register("onInitSuccess", [this] {
            Debug::Log("onInitSuccess");
            m_queue.Enqueue([this] { Record("init"); });
        });
        Register("onReward", [this](const JavaArgs& a) {
            std::string msg = ArgAt(a, 0).AsString();
            bool isReward = ArgAt(a, 1).AsBool();
            m_queue.Enqueue([this, msg, isReward] { Record("reward " + msg + (isReward ? " yes" : " no")); });
        });
    }

    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;

private:
    void Record(std::string call) {
        calls.push_back(std::move(call));
        threads.push_back(std::this_thread::get_id());
    }
    MainThreadQueue& m_queue;
};

class ProxyThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaRuntime::Reset();
        log = std::make_shared<MemoryLogSink>();
        Debug::AddSink(log);
    }
    void TearDown() override {
        for (auto& t : sdkThreads) {
            if (t.joinable()) t.join();
        }
        Debug::RemoveSink(log);
        JavaRuntime::Reset();
    }

    // "init"(callback) answers at once and reports from a thread of its own, like a real SDK.
    // Each report also goes through the registry from that thread.
    void RegisterThreadedSdk(int reportsPerInit) {
        JavaClassDef sdk(kSdk);
        sdk.StaticMethod("init", {kInitCallback}, [this, reportsPerInit](const JavaArgs& a) {
            JavaProxyRef callback = a[0].AsProxy();
            sdkThreads.emplace_back([callback, reportsPerInit] {
                JavaRuntime::InvokeProxy(callback, "onInitSuccess", {});
                for (int i = 0; i < reportsPerInit; ++i) {
                    AndroidJavaObject extra("java.util.HashMap");
                    extra.Call("put", "n", std::to_string(i));
                    JavaRuntime::InvokeProxy(callback, "onReward",
                                             {extra.Call<std::string>("get", "n"), i % 2 == 0});
                }
            });
            return JavaValue();
        });
        JavaRuntime::RegisterClass(std::move(sdk));
    }

    std::shared_ptr<MemoryLogSink> log;
    MainThreadQueue queue;
    std::vector<std::thread> sdkThreads;
};

TEST_F(ProxyThreadTest, ReportFromAnSdkThreadRunsOnTheMainThreadAtTheNextRun) {
    RegisterThreadedSdk(1);
    auto callback = std::make_shared<InitCallback>(queue);
    AndroidJavaClass(kSdk).CallStatic("init", callback);
    ASSERT_EQ(sdkThreads.size(), 1u);
    EXPECT_NE(sdkThreads[0].get_id(), std::this_thread::get_id());
    sdkThreads[0].join();

    // The SDK thread has reported, but nothing reaches the game before the main thread runs the queue.
    EXPECT_TRUE(log->Contains("onInitSuccess"));
    EXPECT_TRUE(callback->calls.empty());
    EXPECT_EQ(queue.PendingCount(), 2u);

    queue.RunPending(0.0);
    EXPECT_EQ(callback->calls, (std::vector<std::string>{"init", "reward 0 yes"}));
    for (std::thread::id id : callback->threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(ProxyThreadTest, ManySdkThreadsWhileTheMainThreadCallsAndRuns) {
    constexpr int kThreads = 4;
    constexpr int kReports = 200;
    RegisterThreadedSdk(kReports);
    std::vector<std::shared_ptr<InitCallback>> callbacks;
    for (int t = 0; t < kThreads; ++t) {
        callbacks.push_back(std::make_shared<InitCallback>(queue));
        AndroidJavaClass(kSdk).CallStatic("init", callbacks.back());
    }
    // Meanwhile the main thread keeps using the bridge, changing the registry, and running frames.
    for (int frame = 0; frame < 50; ++frame) {
        JavaClassDef extra("com.test.Extra" + std::to_string(frame % 3));
        extra.StaticMethod("ping", {}, [](const JavaArgs&) { return JavaValue(1); });
        JavaRuntime::RegisterClass(std::move(extra));
        EXPECT_EQ(AndroidJavaClass("com.test.Extra" + std::to_string(frame % 3)).CallStatic<int>("ping"), 1);
        queue.RunPending(frame / 60.0);
    }
    for (auto& t : sdkThreads) t.join();
    queue.RunPending(1.0);

    for (const auto& cb : callbacks) {
        ASSERT_EQ(cb->calls.size(), static_cast<size_t>(kReports + 1));
        EXPECT_EQ(cb->calls[0], "init");
        for (int i = 0; i < kReports; ++i) {
            ASSERT_EQ(cb->calls[i + 1], "reward " + std::to_string(i) + (i % 2 == 0 ? " yes" : " no"));
        }
        for (std::thread::id id : cb->threads) ASSERT_EQ(id, std::this_thread::get_id());
    }
}

}  // namespace
