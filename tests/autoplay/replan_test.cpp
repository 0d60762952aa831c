// The built-in player follows its last plan between fresh ones: on real levels with crushers,
// spinners, armed tricks and the novice's hands it plays these runs as a player planning every step
// does, with far fewer plans.
#include <gtest/gtest.h>

#include "autoplay/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "tests/levels/LevelRun.h"

namespace {

struct Outcome {
    RunState state;
    int presses = 0;
    int plans = 0;
    double time = 0;
};

class ReplanTest : public LevelRunTest {
protected:
    Outcome Play(const Run& run, AutoPlayer::Skill skill, int replanEvery) {
        Boot(run);
        auto* bot = GameObject::Find("AutoPlayer")->GetComponent<AutoPlayer>();
        bot->skill = skill;
        bot->replanEvery = replanEvery;
        RunState s = PlayToEnd();
        Outcome o{s, bot->presses(), bot->plans(), Time::timeAsDouble()};
        // The next run on a fresh installation: a run's saved progress would change the next one.
        TearDown();
        SetUp();
        return o;
    }
};

TEST_F(ReplanTest, FollowingThePlanPlaysTheseRunsAsPlanningEveryStep) {
    struct Case {
        Run run;
        AutoPlayer::Skill skill;
    };
    // Crushers and spinners (10), armed tricks (troll 10), the novice's late and misjudged presses.
    const Case cases[] = {
        {{.level = 10, .seed = 1}, AutoPlayer::Skill::Decent},
        {{.level = 10, .troll = true, .seed = 1}, AutoPlayer::Skill::Decent},
        {{.level = 6, .seed = 2}, AutoPlayer::Skill::Novice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.run.level << (c.run.troll ? " troll" : ""));
        Outcome every = Play(c.run, c.skill, 1);
        Outcome followed = Play(c.run, c.skill, 10);
        ASSERT_TRUE(every.state.ended);
        EXPECT_EQ(followed.state.won, every.state.won);
        EXPECT_EQ(followed.state.moneyEarned, every.state.moneyEarned);
        EXPECT_EQ(followed.state.statusIndex, every.state.statusIndex);
        EXPECT_EQ(followed.state.finishCube, every.state.finishCube);
        EXPECT_EQ(followed.presses, every.presses);
        EXPECT_DOUBLE_EQ(followed.time, every.time);
        EXPECT_GT(every.presses, 3);
        EXPECT_LT(followed.plans * 2, every.plans);
    }
}

}  // namespace
