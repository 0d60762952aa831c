#pragma once
// The arena's physics layers. The arena runs in the one physics world next to the hidden level:
// its layers neither block nor trigger anything of the level's (the level's own colliders leave
// the world while hidden; the runner's capsule stays, and is ignored). Cars meet only the
// characters: the trigger pass then never tests a moving bumper against the lawn, the walls or
// the piles.
namespace ArenaLayers {
constexpr int Arena = 15;   // the characters' capsules
constexpr int Car = 16;     // the cars' bumpers
constexpr int Ground = 17;  // the lawn, the walls, the homes and the piles

// Names the layers and sets what they ignore; safe to call again.
void Register();
}  // namespace ArenaLayers
