#pragma once
// One row of a money ranking: rank, flag, name, money and level. Used by the results panel's
// ranking and by the leaderboard lists.
// Template/scene must set: nameTxt, indexTxt, moneyTxt. Optional: bgImage, flag, levelTxt, topIcon.
#include <string>

#include "engine/core/Component.h"

class GameObject;
class Image;
class Text;

class RankObject : public Component {
public:

    Image* bgImage = nullptr;
    Text* nameTxt = nullptr;
    Text* indexTxt = nullptr;
    Image* flag = nullptr;
    Text* moneyTxt = nullptr;
    Text* levelTxt = nullptr;
    GameObject* topIcon = nullptr;

    // index -1 is an unranked row. An empty sprite keeps the row's background. isWinPopup: the
    // results screen's look (rank always "#N", an empty name reads "YOU").
    void Initialized(int index, const std::string& name, const std::string& country, int money, int level,
                     const std::string& sprite, bool isWinPopup);

    // Short number form: 999, 1k, 1.1k, 15.4k, 2.5m, 1.0b (divisions truncate).
    static std::string Convert(int num);
    // Backgrounds by rank: 1, 2, 3 (the medal rows), then every other rank.
    static constexpr const char* kBackgrounds[4] = {"rank_gold", "rank_silver", "rank_bronze", "rank_row"};

    // The resource of the flag the row shows ("Flags/us"), after Initialized.
    std::string shownFlag;
};
