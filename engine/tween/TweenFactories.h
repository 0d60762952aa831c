#pragma once
// Tweens of a Transform. Each holds a handle to the transform: when it is destroyed the tween
// dies silently. DOTween::Kill(transform) kills them all. A null transform logs an error and
// gives an inactive handle.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class Transform;

// Fast: each Euler angle takes the shortest way to its end value (the end orientation is the
// same, whatever multiple of 360 it is written with). FastBeyond360: the angles go all the way,
// so (0, 0, -360) turns once. WorldAxisAdd / LocalAxisAdd: the Euler rotation is added to the
// start rotation about world / local axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// Which Euler angle a look-at tween may change; None lets all three change.
enum class AxisConstraint { None, X, Y, Z };

// Position (world, or local to the parent). The one-axis forms leave the other axes to
// whatever else moves them meanwhile.
Tween DOMove(Transform* t, Vector3 end, float duration);
Tween DOMoveX(Transform* t, float end, float duration);
Tween DOMoveY(Transform* t, float end, float duration);
Tween DOMoveZ(Transform* t, float end, float duration);
Tween DOLocalMove(Transform* t, Vector3 end, float duration);
Tween DOLocalMoveX(Transform* t, float end, float duration);
Tween DOLocalMoveY(Transform* t, float end, float duration);
Tween DOLocalMoveZ(Transform* t, float end, float duration);

// Rotation to Euler angles in degrees, or to a quaternion (spherical interpolation).
Tween DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* t, Quaternion end, float duration);
Tween DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration);
// Turns the forward axis towards a world point (read when the tween starts).
Tween DOLookAt(Transform* t, Vector3 worldPoint, float duration,
               AxisConstraint constraint = AxisConstraint::None, Vector3 up = Vector3::up());

// Local scale.
Tween DOScale(Transform* t, Vector3 end, float duration);
Tween DOScale(Transform* t, float end, float duration);

// Straight segments from the current position through the points, at constant speed (time
// per segment in proportion to its length). OnWaypointChange reports the points reached.
Tween DOPath(Transform* t, std::vector<Vector3> worldPoints, float duration);
Tween DOLocalPath(Transform* t, std::vector<Vector3> localPoints, float duration);

// From the current position to `end` in `numJumps` hops, each one rising `jumpPower` above the
// straight line between the two positions.
Tween DOJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform* t, Vector3 end, float jumpPower, int numJumps, float duration);

// Shakes and punches default to Ease::Linear (their swings carry their own shape).
// Shakes: about vibrato × duration random offsets of up to `strength` (per axis), each turned
// from the last by up to `randomness` degrees, shrinking to zero when fadeOut; they end exactly
// where they started. Offsets come from the engine's seeded Random when the shake starts.
// Position shakes move the local position; rotation shakes (strength in degrees) the local
// rotation; scale shakes the local scale.
Tween DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);

// Punches: out to start + punch, then back and forth past the start with shrinking swings
// (elasticity 0..1 scales the swings to the far side) and back to the start.
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// DOTween::Kill on one target; returns how many tweens were killed.
int DOKill(Object* target, bool complete = false);
