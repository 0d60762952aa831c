/*
 * Checks how Event calls its listeners and how an EventConnection ties a listener to its owner's
 * lifetime. Listeners run in the order they were added, and the list may change while Invoke is
 * walking it. AddListener returns an id for manual removal, whereas Connect returns a movable
 * handle that removes the listener when it is destroyed, reassigned or disconnected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

TEST(EventTest, CallsListenersInOrderWithArguments) {
    Event<int, std::string> e;
    std::vector<std::string> calls;
    int a = e.AddListener([&](int n, std::string s) { calls.push_back("a" + std::to_string(n) + s); });
    int b = e.AddListener([&](int n, std::string s) { calls.push_back("b" + std::to_string(n) + s); });
    EXPECT_NE(a, b);
    // A null function gets id 0, and the Invoke calls below run without tripping over it.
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

TEST(EventTest, ChangesDuringInvoke) {
    Event<> e;
    std::vector<std::string> calls;
    int self = 0, later = 0;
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
    // This listener runs third, after "last" and "added", so those two are still heard. The one
    // added behind it is removed before its turn.
    e.AddListener([&] { e.RemoveAllListeners(); });
    e.AddListener([&] { calls.push_back("after clear"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"last", "added"}));
    EXPECT_EQ(e.listenerCount(), 0);
}

TEST(EventTest, ConnectionEndsItsListener) {
    Event<int> e;
    std::vector<std::string> calls;
    {
        // The handle ends with the block, so the second Invoke reaches only the plain listener,
        // which has no handle and stays until it is removed.
        EventConnection scoped = e.Connect([&](int n) { calls.push_back("scoped" + std::to_string(n)); });
        e.AddListener([&](int n) { calls.push_back("kept" + std::to_string(n)); });
        EXPECT_TRUE(scoped.connected());
        e.Invoke(1);
    }
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"scoped1", "kept1", "kept2"}));
    EXPECT_EQ(e.listenerCount(), 1);
    EXPECT_FALSE(e.Connect(nullptr).connected());
}

TEST(EventTest, ConnectionMovesAndDisconnects) {
    Event<> e;
    int calls = 0;
    EventConnection a = e.Connect([&] { ++calls; });
    // The move hands the listener over and leaves the source handle unconnected, so only b can end
    // it now.
    EventConnection b = std::move(a);
    EXPECT_FALSE(a.connected());
    EXPECT_TRUE(b.connected());
    e.Invoke();
    // Assigning over a live connection ends the old listener.
    b = e.Connect([&] { calls += 10; });
    e.Invoke();
    // The first Invoke adds 1 and the second adds 10. Had the old listener survived the
    // assignment, the sum would be 12.
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(e.listenerCount(), 1);
    b.Disconnect();
    // A repeated Disconnect has no effect.
    b.Disconnect();
    e.Invoke();
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(e.listenerCount(), 0);
}

TEST(EventTest, ConnectionMayOutliveItsEvent) {
    EventConnection c;
    {
        Event<> e;
        c = e.Connect([] {});
        EXPECT_TRUE(c.connected());
    }
    // The handle notices that its event is gone, so it can be asked or disconnected at any time
    // afterwards.
    EXPECT_FALSE(c.connected());
    c.Disconnect();  // nothing to reach, and no crash
}

// An owner that goes away while the event runs (here: its connection is dropped by an earlier
// listener) is not called by that Invoke.
TEST(EventTest, OwnerEndedDuringInvokeIsNotCalled) {
    Event<> e;
    std::vector<std::string> calls;
    // The connection lives on the heap so that a listener can end it in mid-Invoke. That listener
    // is added first and therefore runs before the owner's.
    auto owner = std::make_unique<EventConnection>();
    e.AddListener([&] {
        calls.push_back("first");
        // In the second Invoke the pointer is already null, and reset does nothing.
        owner.reset();
    });
    *owner = e.Connect([&] { calls.push_back("owner"); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

}  // namespace
