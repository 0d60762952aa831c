#pragma once
// The player's progress: level counters, banked money, character, first-time flags, leaderboard identity.
#include <cstdint>
#include <string>

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

class GameRes : public NormalSingleton<GameRes> {
public:
    static int Level();
    static void SetLevel(int v);
    static int LevelTroll();
    static void SetLevelTroll(int v);
    static int Gold();
    static void SetGold(int v);
    static int IsMan();  // 1 = male character
    static void SetIsMan(int v);
    static int FirstBuilding();
    static void SetFirstBuilding(int v);
    static int FirstSpin2();
    static void SetFirstSpin2(int v);
    static int FirstSwitch();
    static void SetFirstSwitch(int v);
    static std::string PlayerName();
    static void SetPlayerName(const std::string& v);
    static std::string PlayerId();
    // Stores `name` followed by a new random GUID, so every rename is a new identity.
    static void SetPlayerId(const std::string& name);
    static int PlayerTopCountry();
    static void SetPlayerTopCountry(int v);
    static int PlayerTopGlobal();
    static void SetPlayerTopGlobal(int v);

    // Level timing; wall-clock milliseconds, 0 = not recorded.
    static inline int64_t timeStartGame = 0;
    static inline int64_t timeEndGame = 0;
    static inline float duarationPlayLv = 0.0f;
    static void startLevel();
    static void endLevel();

    // Raised with the old balance, the new balance and 0 before every money change.
    static inline Event<int, int, float> OnAddGold;

    // A spend of -amount is affordable (always true for amount >= 0).
    static bool isAddGold(int amount);
    // With a delay the change happens later on the main thread and the answer is true at once.
    static bool AddGold(int amount, const std::string& desUpdate, bool isLog, float delayTime);
    static Routine WaiAddGold(int amount, std::string desUpdate, bool isLog, float delayTime);
    // An unaffordable spend empties the balance and answers false.
    static bool doAddGold(int amount, const std::string& desUpdate, bool isLog);

    // 36 characters, lower-case, hyphenated.
    static std::string NewGuid();
};
