#pragma once
// The game's part of a run's state hash: the money, the banknote stack, the status and how the
// level ended. The engine's part (poses, bodies, the random source) is HashEngineState.
#include <cstdint>

uint64_t HashGameState();
