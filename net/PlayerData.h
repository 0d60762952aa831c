#pragma once
// Leaderboard records as the game keeps them: the wire format's records.
#include <string>

#include "wire/Leaderboard.h"

using Infor = wire::Infor;
using PlayerData = wire::PlayerData;

bool DecodeRecord(const std::string& body, PlayerData& out, std::string& error);
