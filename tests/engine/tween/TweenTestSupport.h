#pragma once
// Shared by the tween suites: a headless engine with a way to make bare transforms.
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "tests/support/EngineFixture.h"

class TweenTest : public EngineTest {
protected:
    Transform* NewTransform(const std::string& name = "t", Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->transform();
    }
    // Headless frames are 1/60 s.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60))); }
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
