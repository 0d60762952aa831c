#pragma once
// What a level asks of physics, for bench/floor: the colliders in the world when the run starts
// (world poses and sizes as Bullet has them) and the runner's capsule at every fixed step. The game
// writes it (notedash --dump-physics FILE); the benchmark replays it on Bullet alone.
//
//   notedash-physics 1
//   runner RADIUS HALF_HEIGHT                       the runner's swept capsule (upright)
//   box|sphere|capsule TRIGGER LAYER PX PY PZ QX QY QZ QW A B C MARGIN AXIS
//       box: half extents A B C; sphere: radius A; capsule: radius A, half height B, axis 0..2
//   step X Y Z                                      the capsule's centre at a fixed step
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct DumpedCollider {
    enum class Shape { Box, Sphere, Capsule };
    Shape shape = Shape::Box;
    bool trigger = false;
    int layer = 0;
    Vector3 position;
    Quaternion rotation;
    Vector3 dims;
    float margin = 0;
    int axis = 1;
};

struct PhysicsDump {
    float capsuleRadius = 0.5f;
    float capsuleHalfHeight = 0.5f;
    std::vector<DumpedCollider> colliders;
    std::vector<Vector3> steps;
};

std::string WritePhysicsDump(const PhysicsDump& dump);
// False, with the line and what is wrong in `error`, for a malformed or out-of-range text (sizes
// must be finite and positive, at most 1e6; positions finite, within 1e7; layers 0..31).
bool ReadPhysicsDump(std::string_view text, PhysicsDump& out, std::string& error);
