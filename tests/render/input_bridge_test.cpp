/*
 * Feeds mouse, key, wheel and finger events into an InputBridge and checks what Input reports once
 * the engine has stepped. The effects are read back after Step(), while the action a key asks of
 * the window is returned by Key() at once. The mouse, Space and the first finger share one
 * pointer, seen as mouse button 0, so several tests are about which of them holds it; later
 * fingers become extra touches. Window positions run down from the top, Input positions are pixels
 * running up from the bottom.
 */
#include <gtest/gtest.h>

#include "engine/gui/Input.h"
#include "render/InputBridge.h"
#include "tests/support/EngineFixture.h"

namespace {

class InputBridgeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Window size first, then pixel size; they are equal here, so one window unit is one
        // pixel.
        bridge.SetSizes(540, 960, 540, 960);
    }
    InputBridge bridge;
};

TEST_F(InputBridgeTest, MouseBecomesThePrimaryPointerWithYUp) {
    bridge.MouseButton(true, 100, 60);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The y axis is turned over: 960 - 60 = 900, and after the move below 960 - 70 = 890.
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 900, 0}));
    bridge.MouseMove(120, 70);
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{120, 890, 0}));
    bridge.MouseButton(false, 120, 70);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputBridgeTest, HighDensityWindowsScaleToPixels) {
    bridge.SetSizes(540, 960, 1080, 1920);
    bridge.MouseButton(true, 270, 480);
    Step();
    // Two pixels to a window unit: x is 270 * 2 = 540 and y is 1920 - 480 * 2 = 960.
    EXPECT_EQ(Input::mousePosition(), (Vector3{540, 960, 0}));
}

TEST_F(InputBridgeTest, SpaceHoldsLikeAFingerOnTheScreen) {
    EXPECT_EQ(bridge.Key(KeyCode::Space, true, false), InputBridge::Action::None);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Space presses a fixed point, half way across and three tenths up: 540 / 2 = 270 and 960 *
    // 0.3 = 288.
    EXPECT_EQ(Input::mousePosition(), (Vector3{270, 288, 0}));
    // Moving the mouse does not drag the held point; key repeats change nothing.
    bridge.MouseMove(10, 10);
    bridge.Key(KeyCode::Space, true, true);
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{270, 288, 0}));
    bridge.Key(KeyCode::Space, false, false);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputBridgeTest, SpaceWhileTheMouseHoldsKeepsOnePress) {
    bridge.MouseButton(true, 50, 50);
    bridge.Key(KeyCode::Space, true, false);
    Step();
    // Space is still down here, yet the mouse release lifts the shared pointer; letting Space go
    // later must not leave it pressed.
    bridge.MouseButton(false, 50, 50);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the mouse release ends the one press";
    bridge.Key(KeyCode::Space, false, false);
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputBridgeTest, WheelNotchesReachInputTheRightWayRound) {
    bridge.Wheel(0, 1.5f, false);
    Step();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 1.5f}));
    bridge.Wheel(0, 1, true);
    Step();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, -1})) << "a flipped wheel still zooms the same way";
}

TEST_F(InputBridgeTest, FingersAfterTheFirstAreExtraTouches) {
    bridge.Finger(1001, true, 0.5f, 0.5f);
    bridge.Finger(1002, true, 0.25f, 0.25f);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // Ids are renumbered from 0 in the order the fingers land, whatever ids the window gave them.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // 0.25 * 540 = 135; a quarter down from the top is three quarters up, 0.75 * 960 = 720.
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{135, 720}));
    bridge.FingerMove(1002, 0.5f, 0.25f);
    bridge.Finger(1002, false, 0.5f, 0.25f);
    Step();
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    // A mouse click while a finger holds the pointer is ignored.
    bridge.MouseButton(true, 0, 0);
    Step();
    // Still the first finger's point; taking the click would have moved the pointer to the top
    // left corner, (0, 960).
    EXPECT_EQ(Input::mousePosition(), (Vector3{270, 480, 0}));
    bridge.Finger(1001, false, 0.5f, 0.5f);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputBridgeTest, EscapeAndF12AskTheWindowToAct) {
    EXPECT_EQ(bridge.Key(KeyCode::Escape, true, false), InputBridge::Action::Back);
    EXPECT_EQ(bridge.Key(KeyCode::Escape, false, false), InputBridge::Action::None);
    EXPECT_EQ(bridge.Key(KeyCode::F12, true, false), InputBridge::Action::Screenshot);
    EXPECT_EQ(bridge.Key(KeyCode::F12, true, true), InputBridge::Action::None) << "not again while held";
    // Both presses were fed before this step, yet they come out one a step: Escape now, F12 after
    // the next.
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "keys still reach the game";
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F12)) << "in the order they came";
}

TEST_F(InputBridgeTest, LosingFocusReleasesEverything) {
    bridge.Key(KeyCode::Space, true, false);
    bridge.Finger(7, true, 0.1f, 0.1f);
    Step();
    bridge.ReleaseAll();
    Step(2);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
