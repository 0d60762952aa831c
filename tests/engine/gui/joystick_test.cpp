// The on-screen joystick, driven like a player drives it: the pointer (mouse or finger) fed to
// Input, events from the real EventSystem.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/gui/Joystick.h"
#include "tests/engine/gui/GuiTestSupport.h"

namespace {

// 540x960 screen, half a pixel per canvas unit: the ring (300 units) has a radius of 75 px and
// rests at pixel (270, 280).
constexpr float kRadius = 75;
const Vector2 kRest{270, 280};

class JoystickTest : public GuiTest {
protected:
    Joystick* Make(bool hideWhenReleased = false) {
        ConstructionScope scope;  // fields set before OnEnable, as a builder does
        RectTransform* area = MakeElement("Stick", canvas->transform, {0, 0}, {1080, 1920});
        area->gameObject->AddComponent<Image>()->color = Color::clear();
        ring = MakeElement("Ring", area->transform, {0, -400}, {300, 300});
        ring->gameObject->AddComponent<Image>();
        knob = MakeElement("Knob", ring->transform, {0, 0}, {120, 120});
        knob->gameObject->AddComponent<Image>();
        auto* stick = area->gameObject->AddComponent<Joystick>();
        stick->background = ring;
        stick->handle = knob;
        stick->hideWhenReleased = hideWhenReleased;
        return stick;
    }
    Vector2 RingCentre() const { return ring->GetWorldRect().center(); }
    void ExpectDirection(const Joystick* s, Vector2 want, float eps = 1e-4f) {
        EXPECT_NEAR(s->Horizontal(), want.x, eps);
        EXPECT_NEAR(s->Vertical(), want.y, eps);
    }

    RectTransform* ring = nullptr;
    RectTransform* knob = nullptr;
};

TEST_F(JoystickTest, TheStickReadsTheDragFromThePressPoint) {
    Joystick* stick = Make();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_NEAR(RingCentre().x, kRest.x, 1e-3f);
    EXPECT_NEAR(RingCentre().y, kRest.y, 1e-3f);

    const Vector2 press{100, 200};
    Input::FeedPointer(true, press);
    Step();
    ASSERT_TRUE(stick->isHeld());
    EXPECT_EQ(stick->pointerId(), 0);
    EXPECT_NEAR(RingCentre().x, press.x, 1e-3f);  // the ring came to the finger
    EXPECT_NEAR(RingCentre().y, press.y, 1e-3f);
    ExpectDirection(stick, {0, 0});

    // Below the event system's drag threshold the stick follows the finger all the same.
    Input::FeedPointerMove(press + Vector2{6, 0});
    Step();
    ExpectDirection(stick, {6 / kRadius, 0});

    Input::FeedPointerMove(press + Vector2{0, kRadius});
    Step();
    ExpectDirection(stick, {0, 1});
    EXPECT_NEAR(knob->anchoredPosition().y, 150, 1e-3f);  // the handle sits on the rim

    // Past the rim the length stays 1, in the finger's direction.
    Input::FeedPointerMove(press + Vector2{-2 * kRadius, -2 * kRadius});
    Step();
    ExpectDirection(stick, {-0.70710678f, -0.70710678f});
    EXPECT_NEAR(stick->rawInput().magnitude(), 1, 1e-5f);
    EXPECT_NEAR(stick->Direction().x, stick->Horizontal(), 1e-6f);

    Input::FeedPointer(false, press + Vector2{-2 * kRadius, -2 * kRadius});
    Step();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->pointerId(), -1);
    ExpectDirection(stick, {0, 0});
    EXPECT_NEAR(RingCentre().x, kRest.x, 1e-3f);  // back where it rests
    EXPECT_NEAR(RingCentre().y, kRest.y, 1e-3f);
    EXPECT_NEAR(knob->anchoredPosition().magnitude(), 0, 1e-4f);
}

TEST_F(JoystickTest, AFixedRingReadsFromItsOwnCentre) {
    Joystick* stick = Make();
    stick->followPress = false;
    Input::FeedPointer(true, kRest + Vector2{kRadius / 2, 0});
    Step();
    EXPECT_NEAR(RingCentre().x, kRest.x, 1e-3f);
    ExpectDirection(stick, {0.5f, 0});
    Input::FeedPointer(false, kRest);
    Step();
}

TEST_F(JoystickTest, DeadZoneAxisOptionsAndSnap) {
    using AO = Joystick::AxisOptions;
    struct Case {
        Vector2 offset;  // ring radii from the press point
        float deadZone;
        AO axes;
        bool snap;
        Vector2 want;
    } cases[] = {
        {{0.1f, 0}, 0.2f, AO::Both, false, {0, 0}},  // inside the dead zone
        {{0.3f, 0}, 0.2f, AO::Both, false, {0.3f, 0}},
        {{0.15f, 0.15f}, 0.2f, AO::Both, false, {0.15f, 0.15f}},  // the length counts, not each axis
        {{2, 0}, 0, AO::Both, false, {1, 0}},
        {{0.6f, 0.8f}, 0, AO::Horizontal, false, {0.6f, 0}},
        {{0.6f, 0.8f}, 0, AO::Vertical, false, {0, 0.8f}},
        {{0.9f, 0.3f}, 0, AO::Both, true, {1, 0}},  // 18 degrees off the x axis: right
        {{0.5f, 0.5f}, 0, AO::Both, true, {1, 1}},  // a diagonal
        {{-0.2f, -0.9f}, 0, AO::Both, true, {0, -1}},
        {{0.05f, 0}, 0.1f, AO::Both, true, {0, 0}},
    };
    Joystick* stick = Make();
    const Vector2 press{300, 300};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y << " dz " << c.deadZone);
        stick->deadZone = c.deadZone;
        stick->axisOptions = c.axes;
        stick->snapX = stick->snapY = c.snap;
        Input::FeedPointer(true, press);
        Step();
        Input::FeedPointerMove(press + c.offset * kRadius);
        Step();
        ExpectDirection(stick, c.want);
        Input::FeedPointer(false, press);
        Step();
    }
}

TEST_F(JoystickTest, FollowsTheFingerThatPressedAndIgnoresOthers) {
    Joystick* stick = Make();
    Input::FeedTouch(0, true, {200, 300});
    Step();
    Input::FeedTouch(1, true, {400, 700});  // a second finger on the area
    Step();
    EXPECT_EQ(stick->pointerId(), 0);
    Input::FeedTouch(1, true, {500, 700});
    Step();
    ExpectDirection(stick, {0, 0});
    Input::FeedTouch(0, true, {200 + kRadius, 300});
    Step();
    ExpectDirection(stick, {1, 0});
    Input::FeedTouch(1, false, {500, 700});  // the other finger lifts: still held
    Step();
    EXPECT_TRUE(stick->isHeld());
    Input::FeedTouch(0, false, {200 + kRadius, 300});
    Step();
    EXPECT_FALSE(stick->isHeld());

    // The second finger alone takes it once it is free.
    Input::FeedTouch(1, true, {100, 100});
    Step();
    EXPECT_EQ(stick->pointerId(), 1);
    Input::FeedTouch(1, false, {100, 100});
    Step();
}

TEST_F(JoystickTest, SwitchedOffWhileHeldItLetsGo) {
    Joystick* stick = Make();
    Input::FeedPointer(true, {200, 300});
    Step();
    Input::FeedPointerMove({200, 300 + kRadius});
    Step();
    ExpectDirection(stick, {0, 1});
    stick->gameObject->SetActive(false);
    ExpectDirection(stick, {0, 0});
    EXPECT_FALSE(stick->isHeld());
    stick->gameObject->SetActive(true);
    Step();
    EXPECT_FALSE(stick->isHeld());  // the finger still down does not take it back
    EXPECT_NEAR(RingCentre().y, kRest.y, 1e-3f);
    Input::FeedPointer(false, {200, 300 + kRadius});
    Step();

    stick->SetEnabled(false);  // the component alone: no events reach it
    Input::FeedPointer(true, {200, 300});
    Step();
    EXPECT_FALSE(stick->isHeld());
    Input::FeedPointer(false, {200, 300});
    Step();
}

TEST_F(JoystickTest, ScriptsPressAndReleaseItByPath) {
    Joystick* stick = Make(true);
    EXPECT_FALSE(ring->gameObject->activeSelf());  // hidden until held
    ASSERT_TRUE(EventSystem::Press("Canvas/Stick"));
    EXPECT_TRUE(stick->isHeld());
    EXPECT_TRUE(ring->gameObject->activeSelf());
    EXPECT_NEAR(RingCentre().x, 270, 1e-3f);  // the press lands at the area's centre
    EXPECT_NEAR(RingCentre().y, 480, 1e-3f);
    Step(3);  // no pointer is down: the stick keeps what it was given
    EXPECT_TRUE(stick->isHeld());
    ASSERT_TRUE(EventSystem::Release("Canvas/Stick"));
    EXPECT_FALSE(stick->isHeld());
    EXPECT_FALSE(ring->gameObject->activeSelf());
}

}  // namespace
