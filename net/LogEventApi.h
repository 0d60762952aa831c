#pragma once
// The game server's event log client. Stand-in: formats the level record and keeps it in memory.
#include <string>
#include <vector>

enum class TypeDif : int { Easy = 0, Normal = 1, Hard = 2 };
enum class LevelPassStatus : int {
    Play = 0,
    PlayBonus = 1,
    PlayAgain = 2,
    Skip = 3,
    Win = 4,
    Lose = 5,
    EndBonus = 6,
    Die = 7,
    Skin = 8,
};

class LogEventApi {
public:
    static LogEventApi& Instance();

    void logLevel(int lv, TypeDif typeDif, LevelPassStatus passLevelStatus, const std::string& where);

    // Records written since the start (the JSON text of each).
    std::vector<std::string> records;
};
