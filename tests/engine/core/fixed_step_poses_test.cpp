// Objects moved in fixed steps are drawn between their last two step poses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/FixedStepPoses.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

// Runs along +x at 10 units a second in fixed steps.
class StepRunner : public Component {
public:
    void FixedUpdate() override { transform->Translate({10 * Time::deltaTime(), 0, 0}); }
};

class FixedStepPosesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FixedStepPoses::Reset();
        FixedStepPoses::SetEnabled(true);
        runner = GameObject::Create("runner");
        runner->AddComponent<StepRunner>();
        FixedStepPoses::Track(runner->transform());
    }
    void TearDown() override {
        FixedStepPoses::Reset();
        EngineTest::TearDown();
    }
    // Where the runner is drawn now.
    Vector3 Drawn() {
        FixedStepPoses::DrawOffsets(offsets);
        Vector3 p = runner->transform()->position();
        for (const auto& o : offsets)
            if (o.transform == runner->transform()) return o.pivot + o.turn * (p - o.pivot) + o.shift;
        return p;
    }
    // Advances per frame of 1/60 s, drawn and actual.
    void Frames(int n, std::vector<float>& drawn, std::vector<float>& actual) {
        float lastDrawn = Drawn().x, lastActual = runner->transform()->position().x;
        for (int i = 0; i < n; ++i) {
            engine->Frame(1.0f / 60);
            float d = Drawn().x, a = runner->transform()->position().x;
            drawn.push_back(d - lastDrawn);
            actual.push_back(a - lastActual);
            lastDrawn = d;
            lastActual = a;
        }
    }

    GameObject* runner = nullptr;
    std::vector<FixedStepPoses::DrawOffset> offsets;
};

TEST_F(FixedStepPosesTest, SixtyFramesASecondAdvanceEvenlyOverFiftySteps) {
    Step(3);
    std::vector<float> drawn, actual;
    Frames(60, drawn, actual);
    // Without interpolation one frame in six has no step.
    EXPECT_EQ(std::count(actual.begin(), actual.end(), 0.0f), 10);
    for (float d : drawn) EXPECT_NEAR(d, 10.0f / 60, 1e-3f);
    // Drawn one step behind at most, never ahead.
    float lag = runner->transform()->position().x - Drawn().x;
    EXPECT_GE(lag, -1e-4f);
    EXPECT_LE(lag, 0.2f + 1e-4f);
}

TEST_F(FixedStepPosesTest, TeleportsInactiveAndUntrackedObjectsAreDrawnWhereTheyAre) {
    Step(3);
    ASSERT_FALSE((FixedStepPoses::DrawOffsets(offsets), offsets.empty()));
    // A jump longer than a step could be is drawn where it lands.
    runner->GetComponent<StepRunner>()->SetEnabled(false);
    GameObject* jumper = GameObject::Create("jumper");
    FixedStepPoses::Track(jumper->transform());
    FixedStepPoses::Track(jumper->transform());  // twice is once
    struct Teleport : Component {
        void FixedUpdate() override { transform->Translate({50, 0, 0}); }
    };
    jumper->AddComponent<Teleport>();
    Step(2);
    FixedStepPoses::DrawOffsets(offsets);
    EXPECT_TRUE(offsets.empty());  // the runner stood still, the jumper jumped
    EXPECT_EQ(FixedStepPoses::trackedCount(), 2u);

    runner->GetComponent<StepRunner>()->SetEnabled(true);
    Step(2);
    runner->SetActive(false);
    FixedStepPoses::DrawOffsets(offsets);
    EXPECT_TRUE(offsets.empty());
    runner->SetActive(true);
    Destroy(runner);
    Step(1);
    EXPECT_EQ(FixedStepPoses::trackedCount(), 1u);
}

TEST_F(FixedStepPosesTest, NothingIsRecordedWhenOff) {
    FixedStepPoses::SetEnabled(false);
    Step(5);
    FixedStepPoses::DrawOffsets(offsets);
    EXPECT_TRUE(offsets.empty());
}

}  // namespace
