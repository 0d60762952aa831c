#pragma once
// The stand-in looks of the game's particle effects: each builder of an effect picks one.
#include "engine/graphics/ParticleSystem.h"

namespace Content {

enum class EffectLook { Plain, Banknotes, Coins, Sparkles, Blast, Confetti, Smoke, Hearts, Bubbles, Streaks };

ParticleLook LookOf(EffectLook kind);

}  // namespace Content
