// The built-in player in the arena: it plays one game through the joystick to its end, banks,
// takes the bonus, and plays the same game again for the same seed.
#include <gtest/gtest.h>

#include "autoplay/ArenaPlayer.h"
#include "data/GameRes.h"
#include "tests/ui/arena/ArenaFixture.h"

namespace {

class ArenaAutoplayTest : public ArenaTest {
protected:
    ArenaOutcome PlayOne(uint64_t seed) {
        Enter();
        GameObject* go = GameObject::Create("ArenaPlayer");
        go->AddComponent<ArenaPlayer>()->seed = seed;
        StepUntil([] { return ArenaPlayer::Read().ended; }, 60 * 90);
        return ArenaPlayer::Read();
    }
    static int64_t Figure(const ArenaOutcome& o, const std::string& name) {
        for (const auto& [k, v] : o.figures)
            if (k == name) return v;
        ADD_FAILURE() << "no figure " << name;
        return -1;
    }
};

TEST_F(ArenaAutoplayTest, PlaysAGameToItsEndAndBanksItsRewardWithTheBonus) {
    const int gold = GameRes::Gold();
    ArenaOutcome o = PlayOne(3);
    ASSERT_TRUE(o.opened);
    ASSERT_TRUE(o.ended);
    const int64_t units = Figure(o, "units_banked");
    EXPECT_GT(units, 15);  // it fills its hands and banks more than once
    EXPECT_GE(Figure(o, "banks"), 2);
    EXPECT_EQ(Figure(o, "reward"), units * 30);
    EXPECT_EQ(Figure(o, "bonus"), 1);
    EXPECT_EQ(o.banked, units * 90);
    EXPECT_EQ(GameRes::Gold() - gold, o.banked);
    EXPECT_EQ(Figure(o, "knockdowns"), 0);  // it waits for the cars
    EXPECT_GT(Figure(o, "kerb_waits"), 0);
    EXPECT_EQ(o.result, units > std::max(Figure(o, "bot1_units"), Figure(o, "bot2_units")) ? "win" : "lose");
    // Its finger is up at the end: nothing stays held.
    EXPECT_FALSE(player->joystick->isHeld());
}

TEST_F(ArenaAutoplayTest, TheSameSeedPlaysTheSameGame) {
    ArenaOutcome first = PlayOne(11);
    engine.reset();
    GameRes::SetGold(0);
    ArenaOutcome second = PlayOne(11);
    EXPECT_EQ(first.log, second.log);
    EXPECT_EQ(first.figures, second.figures);
    EXPECT_FALSE(first.log.empty());
}

}  // namespace
