#pragma once
// The arena's physics layers. The arena runs in the one physics world next to the hidden level:
// its layers neither block nor trigger anything of the level's (the level's own colliders leave
// the world while hidden; the runner's capsule stays, and is ignored).
namespace ArenaLayers {
constexpr int Arena = 15;  // the floor, walls, homes, piles and the characters' capsules
constexpr int Car = 16;    // the cars and their bumpers

// Names the layers and sets what they ignore; safe to call again.
void Register();
}  // namespace ArenaLayers
