/*
 * Checks that the engine's list of frame callbacks can be changed by the callbacks themselves
 * while a frame is running them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace {

TEST_F(EngineTest, FrameCallbackRemovingItselfLeavesTheNextOneItsTurn) {
    std::vector<std::string> calls;
    int first = 0;
    first = engine->AddFrameCallback([&] {
        calls.push_back("first");
        engine->RemoveFrameCallback(first);
    });
    engine->AddFrameCallback([&] { calls.push_back("second"); });
    engine->AddFrameCallback([&] { calls.push_back("third"); });
    // The first frame calls all three and the second only the remaining two, five calls in all. A
    // removal that shifted the list under the running pass would skip "second" in the first frame.
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "second", "third"}));
}

// The rule of events: removed during the pass means not called in it; added during it means
// called from the next frame.
TEST_F(EngineTest, FrameCallbacksChangedDuringThePass) {
    std::vector<std::string> calls;
    int later = 0;
    bool added = false;
    engine->AddFrameCallback([&] {
        calls.push_back("a");
        // The id is captured by reference because it is assigned only after this callback is
        // added. In the second frame it is already gone, and removing it again changes nothing.
        engine->RemoveFrameCallback(later);
        if (!added) engine->AddFrameCallback([&] { calls.push_back("new"); });
        added = true;
    });
    later = engine->AddFrameCallback([&] { calls.push_back("later"); });
    engine->AddFrameCallback([&] { calls.push_back("last"); });
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "last"}));
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "last", "new"}));
}

}  // namespace
