/*
 * Checks how long particle effects play, how they loop, and how starting and stopping spreads to
 * child effects. Effects are built with a duration of 1 s and a particle lifetime of 0.5 s, and
 * the expected frame counts follow from these. Each start is also counted in a static log by
 * effect name.
 */
#include <gtest/gtest.h>

#include "engine/graphics/ParticleSystem.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

class ParticleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The log is static, so starts from earlier tests would otherwise add to the counts.
        ParticleSystem::ResetPlayLog();
    }
    ParticleSystem* MakeEffect(const char* effect, bool loop, Transform* parent = nullptr) {
        // The scope closes on return, so the component wakes with playOnAwake already false and
        // does not start by itself.
        ConstructionScope scope;  // fields first, as a template builder sets them
        auto* ps = GameObject::Create(effect, parent)->AddComponent<ParticleSystem>();
        ps->effectName = effect;
        ps->loop = loop;
        ps->duration = 1.0f;
        ps->startLifetime = 0.5f;
        ps->playOnAwake = false;
        return ps;
    }
};

TEST_F(ParticleTest, OneShotEndsAfterItsLastParticles) {
    ParticleSystem* ps = MakeEffect("CoinBurst", false);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    Step(60);  // 1 s: emission over, particles still alive
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->time(), 1.0f, 1e-4f);
    // The last particles die at 1.0 + 0.5 = 1.5 s, or 90 frames; 60 + 31 goes one frame past that.
    Step(31);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ParticleSystem::playLog, 1);
    EXPECT_EQ(ParticleSystem::PlayCount("CoinBurst"), 1);
}

TEST_F(ParticleTest, LoopsWrapAndHoldAtTimeScaleZero) {
    ParticleSystem* ps = MakeEffect("Sparkle", true);
    ps->Play();
    Step(90);
    EXPECT_TRUE(ps->isPlaying());
    // 90 frames are 1.5 s, which a loop of 1 s wraps to 0.5.
    EXPECT_NEAR(ps->time(), 0.5f, 1e-3f);
    Time::SetTimeScale(0);
    Step(30);
    EXPECT_NEAR(ps->time(), 0.5f, 1e-3f);
    Time::SetTimeScale(1);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, PlaysOnActivationAndWithChildren) {
    ParticleSystem* parent = MakeEffect("Confetti", false);
    ParticleSystem* child = MakeEffect("ConfettiTrail", false, parent->transform);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_EQ(ParticleSystem::playLog, 2);
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    // Passing false starts the parent alone, so the child's count stays at 1.
    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());

    // A pooled effect plays each time it is taken out (activated).
    child->playOnAwake = true;
    child->gameObject->SetActive(false);
    EXPECT_FALSE(child->isPlaying());
    child->gameObject->SetActive(true);
    EXPECT_TRUE(child->isPlaying());
    // One start came with the parent's first Play and one from the reactivation.
    EXPECT_EQ(ParticleSystem::PlayCount("ConfettiTrail"), 2);
    EXPECT_EQ(ParticleSystem::PlayCount("Nothing"), 0);
}

}  // namespace
