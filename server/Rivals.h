#pragma once
// Generated rivals for an empty board, so a first launch shows a living leaderboard. Their names
// start with "Bot" and their ids with "rival:"; they have no write token, so nobody can write them.
#include <cstdint>
#include <vector>

#include "server/Store.h"

namespace server {

std::vector<PlayerRecord> GenerateRivals(int count, std::uint32_t seed);

}  // namespace server
