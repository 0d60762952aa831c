#pragma once
// Leaderboard data as the game caches it: one page of rows.
#include <string>
#include <vector>

struct Infor {
    std::string id;
    std::string name;
    std::string country;
    int money = 0;
    int level = 0;
    int rank = 0;
};

struct PlayerData {
    std::vector<Infor> list;
};
