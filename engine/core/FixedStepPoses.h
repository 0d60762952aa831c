#pragma once
// Poses of objects moved in fixed steps, kept for drawing between two steps. Steps of 0.02 s drawn
// at 60 frames a second leave one frame in six without a step, and what moves only in steps (the
// runner and the camera it carries, falling notes, ragdoll bones) would stutter. Each tracked
// transform keeps its world pose before and after the last step; the renderer draws it back along
// that step by 1 - alpha, alpha being the part of a step the accumulator holds. What moved it
// outside the steps (a tween turning the runner) is kept on top.
// Presentation only: game code never reads these. Off unless a window turns it on, so headless
// runs record nothing.
#include <vector>

#include "engine/core/Math.h"

class Transform;

namespace FixedStepPoses {

void SetEnabled(bool on);
bool enabled();

// Tracks `t` until it is destroyed; the builders of what moves in fixed steps call it.
void Track(Transform* t);
size_t trackedCount();

// The engine calls these around every fixed step, and sets alpha after the frame's steps.
void BeforeStep();
void AfterStep();
void SetAlpha(float alpha);
float alpha();

// Where to draw a tracked transform and everything under it: its world pose now, turned by `turn`
// about `pivot` (its world position now), then moved by `shift`.
struct DrawOffset {
    const Transform* transform;
    Vector3 pivot;
    Vector3 shift;
    Quaternion turn;
};
// One offset per tracked, active transform that moved in the last step; none for a step longer
// than kMaxStepDistance (a teleport is drawn where it lands).
void DrawOffsets(std::vector<DrawOffset>& out);
constexpr float kMaxStepDistance = 2.0f;

// Tests: forget every tracked transform and switch off.
void Reset();

}  // namespace FixedStepPoses
