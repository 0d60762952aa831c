/*
 * Checks the frame-by-frame view that Input and Screen give of device events. A test feeds events,
 * calls Step so that a frame takes them in, and then reads the static getters; reading before the
 * Step shows the old state. Down and up edges, wheel movement and touch deltas belong to a single
 * frame, while held state and position carry over to later ones. The log of the fixture is used to
 * check that bad calls are reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gui/Input.h"
#include "engine/gui/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

// "D" down edge, "H" held, "U" up edge, "-" nothing, for the primary button in one frame.
std::string ButtonState() {
    // The three queries are independent, so letters combine: a press frame gives "DH" because the
    // button already counts as held, and a release frame gives "U" alone.
    std::string s;
    if (Input::GetMouseButtonDown(0)) s += "D";
    if (Input::GetMouseButton(0)) s += "H";
    if (Input::GetMouseButtonUp(0)) s += "U";
    return s.empty() ? "-" : s;
}

class InputTest : public EngineTest {
protected:
    // Steps first and samples afterwards, so events fed before the call show up in entry 0, and
    // entry i is the state after i + 1 frames.
    std::vector<std::string> Frames(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            Step();
            out.push_back(ButtonState());
        }
        return out;
    }
};

TEST_F(InputTest, WheelNotchesAddUpForOneFrame) {
    Input::FeedScroll({0, 1});
    Input::FeedScroll({0, 2});
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero()) << "not latched yet";
    Step();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 3}));
    Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero());
    // A NaN added to the sum would turn the whole sum into NaN, which equals nothing, so the check
    // below holds only if the event is left out.
    Input::FeedScroll({0, std::nanf("")});
    Step();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero()) << "a broken event is dropped";
}

TEST_F(InputTest, PointerEdgesLastOneFrame) {
    Input::FeedPointer(true, {100, 200});
    // One fed event covers all three frames: the down edge fades after the first, and the button
    // stays held with no further input until a release is fed.
    EXPECT_EQ(Frames(3), (std::vector<std::string>{"DH", "H", "H"}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));
    Input::FeedPointer(false, {110, 210});
    EXPECT_EQ(Frames(2), (std::vector<std::string>{"U", "-"}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{110, 210, 0}));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, EdgesFedBetweenTwoFramesAreSpreadOverFrames) {
    // A quick tap inside one frame still gives a press frame and then a release frame.
    Input::FeedPointer(true, {1, 1});
    Input::FeedPointer(false, {1, 1});
    EXPECT_EQ(Frames(3), (std::vector<std::string>{"DH", "U", "-"}));

    // A double tap: each edge gets its own frame, moves ride along with the edge before them.
    Input::FeedPointer(true, {5, 5});
    Input::FeedPointerMove({6, 6});
    Input::FeedPointer(false, {7, 7});
    Input::FeedPointer(true, {8, 8});
    Input::FeedPointer(false, {9, 9});
    std::vector<std::string> frames;
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        Step();
        frames.push_back(ButtonState());
        xs.push_back(Input::mousePosition().x);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"DH", "U", "DH", "U", "-"}));
    // The first frame takes the press at 5 and the move to 6, so x reads 6. The edges at 7, 8 and
    // 9 then take a frame each, and the fifth frame finds nothing queued and keeps 9.
    EXPECT_EQ(xs, (std::vector<float>{6, 7, 8, 9, 9}));
}

TEST_F(InputTest, PointerIsMirroredAsATouch) {
    EXPECT_EQ(Input::touchCount(), 0);
    struct Expect {
        TouchPhase phase;
        Vector2 pos;
        Vector2 delta;
    };
    Input::FeedPointer(true, {10, 10});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Row 0 is the frame already stepped above, which is why the loop steps only from i = 1.
    // Deltas are measured from the previous frame: the move gives 15 - 10 = 5 and 12 - 10 = 2, and
    // the release gives 20 - 15 = 5, so a finger that lifts elsewhere still reports its last
    // movement.
    std::vector<Expect> want = {{TouchPhase::Began, {10, 10}, {0, 0}},
                                {TouchPhase::Moved, {15, 12}, {5, 2}},
                                {TouchPhase::Stationary, {15, 12}, {0, 0}},
                                {TouchPhase::Ended, {20, 12}, {5, 0}}};
    for (size_t i = 0; i < want.size(); ++i) {
        if (i == 1) Input::FeedPointerMove({15, 12});
        if (i == 3) Input::FeedPointer(false, {20, 12});
        if (i > 0) Step();
        ASSERT_EQ(Input::touchCount(), 1) << i;
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, want[i].phase) << i;
        EXPECT_EQ(t.position, want[i].pos) << i;
        EXPECT_EQ(t.deltaPosition, want[i].delta) << i;
    }
    // The ended touch was listed for its own frame and has to be gone one frame later.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    // Out of range: an error and a default touch.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
    EXPECT_TRUE(log->Contains("Input.GetTouch(3) out of range"));
}

TEST_F(InputTest, MultiTouchFlag) {
    // On: two fingers, listed in the order they went down.
    Input::FeedTouch(3, true, {100, 100});
    Input::FeedPointer(true, {10, 10});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // The pointer counts as finger 0 but landed second, so it sits at index 1. Index and finger id
    // are different things, and code that tracks a finger has to compare fingerId.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    Input::FeedTouch(3, false, {100, 100});
    Input::FeedPointer(false, {10, 10});
    // Two frames are needed, because in the first one the lifted fingers are still listed as
    // ended.
    Step(2);
    EXPECT_EQ(Input::touchCount(), 0);

    // Off: a second finger that lands while one is down is not seen at all.
    Input::multiTouchEnabled = false;
    Input::FeedPointer(true, {10, 10});
    Step();
    Input::FeedTouch(1, true, {200, 200});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    Input::FeedPointer(false, {10, 10});
    Step(2);
    EXPECT_EQ(Input::touchCount(), 0);
    // The release of the finger that was ignored must not bring up a touch either, not even an
    // ended one.
    Input::FeedTouch(1, false, {200, 200});
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeysAndAxes) {
    Input::FeedKey(KeyCode::Space, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::anyKeyDown());
    Input::FeedKey(KeyCode::Space, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());

    struct Case {
        std::vector<KeyCode> held;
        float virtualH;
        float horizontal, vertical;
    };
    // Each direction key is worth 1, and the result stays within -1 to 1. In the last row the key
    // and the joystick would add up to 1.5, yet the axis reads 1.
    std::vector<Case> cases = {
        {{KeyCode::RightArrow}, 0, 1, 0},
        {{KeyCode::A}, 0, -1, 0},
        {{KeyCode::LeftArrow, KeyCode::D}, 0, 0, 0},   // opposite keys cancel
        {{KeyCode::DownArrow, KeyCode::S}, 0, 0, -1},  // two keys of one direction count once
        {{KeyCode::W}, 0, 0, 1},
        {{}, 0.4f, 0.4f, 0},                  // an on-screen joystick
        {{KeyCode::RightArrow}, 0.5f, 1, 0},  // clamped
    };
    for (const Case& c : cases) {
        for (KeyCode k : c.held) Input::FeedKey(k, true);
        // Written in every case, also when it is 0, so that no row depends on the value set by the
        // row before.
        Input::SetVirtualAxis("Horizontal", c.virtualH);
        Step();
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical);
        // The keys are let go and a frame is run before the next case, otherwise a held key would
        // count towards the next row's axes.
        for (KeyCode k : c.held) Input::FeedKey(k, false);
        Step();
    }
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    // Both reads return 0 but only one message is logged, so polling an unknown axis every frame
    // does not flood the log.
    EXPECT_EQ(log->Count("Input axis 'Jump' is not set up"), 1u);
}

TEST_F(InputTest, ResetGivesAFreshDevice) {
    Input::FeedPointer(true, {1, 1});
    Input::FeedKey(KeyCode::Escape, true);
    Input::multiTouchEnabled = false;
    Input::SetVirtualAxis("Vertical", 1);
    Screen::SetResolution(1080, 2340);
    Screen::SetSafeArea({0, 100, 1080, 2100});
    // Takes in the press and the key, so the reset has to clear state that is already held as well
    // as the release queued below.
    Step();
    Input::FeedPointer(false, {1, 1});  // still queued at the reset
    Input::Reset();
    // If the queued release had survived the reset, this frame would show it as "U" and not "-".
    Step();
    EXPECT_EQ(ButtonState(), "-");
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::multiTouchEnabled);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    // Resetting Input also restores the screen size and, with it, a safe area that covers the
    // whole screen.
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));
}

TEST_F(InputTest, ScreenRefusesBadValues) {
    // One side of 0 is enough for a refusal, and the size in force before the call stays.
    Screen::SetResolution(0, 100);
    Screen::SetDpi(-1);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::dpi(), 160);
    EXPECT_TRUE(log->Contains("Screen.SetResolution(0, 100) refused"));
    Screen::SetSafeArea({0, 50, 540, 860});
    EXPECT_EQ(Screen::safeArea().yMin(), 50);
    // A new resolution brings the safe area back to the whole screen.
    Screen::SetResolution(720, 1280);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 720, 1280}));
}

}  // namespace
