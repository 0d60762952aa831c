#pragma once
// The platform leaderboard, switched off in this game (StaticOtherConfig::LeaderBoard_Switch): every
// operation does nothing. The game's own ranking is the leaderboard server's.
#include <string>

#include "common/Singleton.h"

class LeaderBoards : public MirraSingleton<LeaderBoards> {
public:
    bool isAuthenticatedToGameCenter = false;


    void init() {}
    void AuthenticateToGameCenter() {}
    void ReportScore(long long /*score*/, const std::string& /*leaderboardID*/) {}
    void ShowLeaderboard() {}
};
