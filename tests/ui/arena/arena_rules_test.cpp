// The arena's small rules on their own: the clock's text and colour, the cars' headings.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "ui/arena/ArenaLayout.h"
#include "ui/arena/Car.h"
#include "ui/arena/EarnPlayer.h"

namespace {

// The digits are cut, not rounded: 1234.5 hundredths read 12 and 34, and 999.9 reads 09 and 99.
// Red starts strictly below 1000, so exactly ten seconds is still white. Anything under zero is
// held at 00:00.
TEST(ArenaClock, ReadsSecondsAndHundredthsWhiteFromTenSecondsUp) {
    struct Case {
        float time;  // hundredths of a second left
        const char* seconds;
        const char* hundredths;
        bool red;
    } cases[] = {
        {6000, "60:", "00", false}, {1000, "10:", "00", false},    {999.9f, "09:", "99", true},
        {999, "09:", "99", true},   {1234.5f, "12:", "34", false}, {0.5f, "00:", "00", true},
        {0, "00:", "00", true},     {-25, "00:", "00", true},  // a last frame overshoots zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(EarnPlayer::ClockSeconds(c.time), c.seconds);
        EXPECT_EQ(EarnPlayer::ClockHundredths(c.time), c.hundredths);
        EXPECT_EQ(EarnPlayer::ClockIsRed(c.time), c.red);
    }
}

// Only x and z count, so the last row, a purely vertical leg, has heading 0. The sign matters at
// the half turn as well: a leg towards -x must give 180, not -180.
TEST(ArenaCars, HeadingIsTheLegsAngleToTheRightAxisNegatedTowardsPlusZ) {
    struct Case {
        Vector3 from, to;
        float heading;
    } cases[] = {
        {{0, 0, 0}, {5, 0, 0}, 0},    {{0, 0, 0}, {0, 0, 5}, -90}, {{0, 0, 0}, {0, 0, -5}, 90},
        {{0, 0, 0}, {-5, 0, 0}, 180}, {{0, 0, 0}, {3, 0, 3}, -45}, {{0, 0, 0}, {-3, 0, -3}, 135},
        {{2, 7, 2}, {2, -1, 2}, 0},  // no leg on the ground: no turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.z);
        EXPECT_NEAR(Car::Heading(c.from, c.to), c.heading, 1e-3f);
    }
    // The heading turns a model whose nose is +x onto the leg.
    for (const Case& c : cases) {
        // A turn of -90 carries +x onto +z, which is why headings towards +z are negative. The
        // vertical leg is skipped because it has no direction to compare.
        Vector3 leg{c.to.x - c.from.x, 0, c.to.z - c.from.z};
        if (leg.magnitude() == 0) continue;
        Vector3 nose = Quaternion::Euler(0, Car::Heading(c.from, c.to), 0) * Vector3::right();
        EXPECT_NEAR(Vector3::Dot(nose, leg.normalized()), 1, 1e-4f);
    }
}

class ArenaCarTest : public EngineTest {};

TEST_F(ArenaCarTest, DrivesTheLoopAtItsSpeedAndTurnsAtTheCorners) {
    GameObject* go = GameObject::Create("Car");
    auto* car = go->AddComponent<Car>();
    for (const Vector3& c : ArenaLayout::kCorners) car->corners.push_back(c);
    car->moveSpeed = 6;
    car->rotationSpeed = 0.25f;
    int done = 0;
    car->Drive([&done](Car*) { ++done; });
    EXPECT_EQ(go->transform()->position(), ArenaLayout::kCorners[0]);
    // Seconds from the first corner to the second at speed 6; with 60 frames a second, half of it
    // in frames puts the car midway, where x is 0.
    const float leg = Vector3::Distance(ArenaLayout::kCorners[0], ArenaLayout::kCorners[1]) / 6;
    Step(static_cast<int>(leg * 60 / 2));  // half way along A to B
    EXPECT_NEAR(go->transform()->position().x, 0, 0.15f);
    EXPECT_NEAR(go->transform()->position().z, ArenaLayout::kCorners[0].z, 1e-4f);
    // The rest of the loop is rounded up, with two frames over, so the fractions cut from the
    // first step cannot leave the car short of its end.
    Step(static_cast<int>(std::ceil((car->LoopTime() - leg / 2) * 60)) + 2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(car->driving());
    Vector3 end = go->transform()->position();
    EXPECT_NEAR(Vector3::Distance(end, ArenaLayout::kCorners[0]), 0, 1e-3f);  // round to A
}

}  // namespace
