#pragma once
// The game's physics layers. The runner's ground check looks at Ground only; ragdoll bones and
// effects never meet the runner or the track triggers.
namespace Content::Layers {
constexpr int Ground = 8;     // road pieces, finish cubes, platforms
constexpr int Player = 9;     // the runner's capsule
constexpr int Obstacle = 10;  // solid things that are not floor: boxes, walls, slide ramps
constexpr int Track = 11;     // triggers of items, gates and track objects
constexpr int Ragdoll = 12;   // bones of the character models
constexpr int Fx = 13;        // effects
constexpr int Scenery = 14;   // backgrounds and props, no colliders that matter
// 15 to 17 belong to the money-grab arena (ui/arena/ArenaLayers.h).

// Names the layers and sets which of them ignore each other. Safe to call more than once.
void RegisterLayers();
}  // namespace Content::Layers
