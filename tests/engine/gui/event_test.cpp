/*
 * Pins down how UIEvent treats its listener list, both between calls and while Invoke is walking
 * it. The listeners log into a vector of strings, so one comparison checks who ran and in what
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/Event.h"

namespace {

TEST(UIEventTest, CallsListenersInOrderWithArguments) {
    UIEvent<int, std::string> e;
    std::vector<std::string> calls;
    int a = e.AddListener([&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
    int b = e.AddListener([&](int n, std::string s) { calls.push_back("b" + std::to_string(n) + s); });
    EXPECT_NE(a, b);
    EXPECT_EQ(e.AddListener(nullptr), 0);
    e.Invoke(1, "x");
    e.RemoveListener(a);
    e.RemoveListener(12345);  // unknown ids are ignored
    e.Invoke(2, "y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "b2y"}));
    e.RemoveAllListeners();
    e.Invoke(3, "z");
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(e.listenerCount(), 0);
}

TEST(UIEventTest, ChangesDuringInvoke) {
    UIEvent<> e;
    std::vector<std::string> calls;
    int self = 0, later = 0;
    // Both ids are captured by reference because they are assigned only after this lambda is
    // built; captured by value they would be 0 and neither removal would find its listener.
    self = e.AddListener([&] {
        calls.push_back("self");
        e.RemoveListener(self);  // the running function must stay valid
        e.RemoveListener(later);
        e.AddListener([&] { calls.push_back("added"); });
    });
    later = e.AddListener([&] { calls.push_back("later"); });
    e.AddListener([&] { calls.push_back("last"); });

    e.Invoke();
    // A removed listener is skipped at once; an added one waits for the next Invoke.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "added"}));

    calls.clear();
    // Registered behind "last" and "added", so those two still run before the list is cleared; the
    // listener after it must not.
    e.AddListener([&] { e.RemoveAllListeners(); });
    e.AddListener([&] { calls.push_back("after clear"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "added"}));
    EXPECT_EQ(e.listenerCount(), 0);
}

}  // namespace
