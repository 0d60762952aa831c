// The runner of the real game scene, drawn at 60 frames a second while it moves in 0.02 s steps:
// the camera riding on it advances the same distance every frame, and drawing changes no state.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "autoplay/GameStateHash.h"
#include "engine/core/FixedStepPoses.h"
#include "engine/core/StateHash.h"
#include "render/FrameBuilder.h"
#include "tests/levels/LevelRun.h"

namespace {

class DrawnBetweenSteps : public LevelRunTest {
protected:
    void TearDown() override {
        FixedStepPoses::Reset();
        LevelRunTest::TearDown();
    }

    FrameBuilder builder;
    FrameDrawList frame;
};

TEST_F(DrawnBetweenSteps, TheCameraOnTheRunnerAdvancesEvenly) {
    Boot({.level = 1, .seed = 1, .autoplay = false});
    FixedStepPoses::SetEnabled(true);
    RunDriver::TapToPlay();
    PlayerController* p = PlayerController::Instance();
    ASSERT_NE(p, nullptr);
    StepUntil([p] { return p->m_IsRun; }, 120);
    ASSERT_TRUE(p->m_IsRun);
    Step(30);

    const Transform* cam = FrameBuilder::ViewCamera()->transform;
    builder.Build(frame);
    Vector3 lastDrawn = frame.view.position, lastActual = cam->position();
    std::vector<float> drawn, actual;
    for (int i = 0; i < 60; ++i) {
        Step(1);
        builder.Build(frame);
        drawn.push_back(Vector3::Dot(frame.view.position - lastDrawn, p->m_Forward));
        actual.push_back(Vector3::Dot(cam->position() - lastActual, p->m_Forward));
        lastDrawn = frame.view.position;
        lastActual = cam->position();
    }
    ASSERT_GT(frame.stats.renderers, 100);
    ASSERT_FALSE(p->m_IsJump);  // on the ground all along: a steady speed
    // The scene graph stands still one frame in six...
    EXPECT_GE(std::count_if(actual.begin(), actual.end(), [](float d) { return d < 1e-4f; }), 9);
    // ...what is drawn does not.
    const float expected = p->m_SpeedMovement / 60;
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_NEAR(drawn[i], expected, 0.05f * expected) << "frame " << i;
}

TEST_F(DrawnBetweenSteps, ChangesNoGameState) {
    struct Ended {
        EngineStateHash engine;
        uint64_t game;
    };
    auto play = [this](bool drawn) {
        Boot({.level = 1, .seed = 1, .autoplay = true});
        FixedStepPoses::SetEnabled(drawn);
        for (int i = 0; i < 900; ++i) {
            Step(1);
            if (drawn) builder.Build(frame);
        }
        Ended e{HashEngineState(), HashGameState()};
        FixedStepPoses::Reset();
        return e;
    };
    Ended plain = play(false);
    // A second "process" with a fresh store.
    TearDown();
    SetUp();
    Ended drawn = play(true);
    EXPECT_EQ(plain.engine.transforms, drawn.engine.transforms);
    EXPECT_EQ(plain.engine.bodies, drawn.engine.bodies);
    EXPECT_EQ(plain.engine.random, drawn.engine.random);
    EXPECT_EQ(plain.game, drawn.game);
}

}  // namespace
