/*
 * Exercises the saved progress and settings by writing through one route and reading through
 * another: the typed accessors of GameRes and PlayerPrefsUtil on one side, the raw PlayerPrefs
 * store on the other. That pins both the values the game sees and the exact key text they are
 * saved under. The money tests follow a change from the balance to the event, the resource log and
 * the delayed landing. The time tests move the clock or step frames through the fixture, so their
 * expected values are computed and not measured.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <regex>
#include <string>
#include <vector>

#include "common/EventLogHooks.h"
#include "data/GameRes.h"
#include "data/PlayerPrefsBase.h"
#include "data/PlayerPrefsUtil.h"
#include "data/PrefsKeys.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "tests/support/ServiceLayerFixture.h"
#include "ui/powerbar/PowerBarNames.h"
#include "ui/settings/SettingsNames.h"

namespace {

using ProgressStoreTest = ServiceLayerTest;

TEST_F(ProgressStoreTest, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(GameRes::Level(), 1);
    EXPECT_EQ(GameRes::LevelTroll(), 1);
    EXPECT_EQ(GameRes::Gold(), 0);
    EXPECT_EQ(GameRes::IsMan(), 1);
    EXPECT_EQ(GameRes::PlayerName(), "");
    EXPECT_EQ(GameRes::PlayerId(), "");
    EXPECT_EQ(GameRes::PlayerTopGlobal(), -1);
    EXPECT_EQ(GameRes::PlayerTopCountry(), -1);
    EXPECT_EQ(GameRes::FirstBuilding(), 0);
    EXPECT_EQ(GameRes::FirstSpin2(), 0);
    EXPECT_EQ(GameRes::FirstSwitch(), 0);

    EXPECT_EQ(PlayerPrefsUtil::MusicSetting(), 0);
    EXPECT_EQ(PlayerPrefsUtil::BgMusicSetting(), 0);
    EXPECT_EQ(PlayerPrefsUtil::isShowRate(), 1);
    EXPECT_EQ(PlayerPrefsUtil::CountTutBuilding(), 1);
    // The two free counts are compared with their constants, so tuning them does not break this
    // test, while the other defaults are fixed here as plain numbers.
    EXPECT_EQ(PlayerPrefsUtil::CountXnSpin(), PrefKeys::kFreeSpinCount);
    EXPECT_EQ(PlayerPrefsUtil::CountXnStock(), PrefKeys::kFreeStockCount);
    EXPECT_EQ(PlayerPrefsUtil::DaySpin(), 0);
    EXPECT_EQ(PlayerPrefsUtil::MissionData(), "");
    EXPECT_EQ(PlayerPrefsUtil::CurrIdInShopFemale(), 0);

    EXPECT_EQ(PlayerPrefs::GetInt(SettingsNames::kVibrate.name, SettingsNames::kVibrate.def), 1);
    // This looks only at the default held in the key table; nothing is read from the store.
    EXPECT_EQ(PrefKeys::kBgMusicLevel.def, 999);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PowerBarNames::kConfigSpeedLuckyWheel.name,
                                          PowerBarNames::kConfigSpeedLuckyWheel.def),
                    1.0f);
}

// Values go in through the accessors and come out under literal key names, so renaming a key in
// the table fails here even if setter and getter still agree with each other. Saved data of
// existing players depends on these names.
TEST_F(ProgressStoreTest, KeysReachTheStoreUnchangedUnderTheirTableNames) {
    EXPECT_FALSE(PlayerPrefsBase::Instance().isEncode);
    EXPECT_EQ(PlayerPrefsBase::Instance().getKey("game_res_level"), "game_res_level");
    GameRes::SetLevel(7);
    GameRes::SetLevelTroll(3);
    GameRes::SetIsMan(0);
    PlayerPrefsUtil::SetMusicSetting(1);
    PlayerPrefsUtil::SetBgMusicSetting(1);
    PlayerPrefsUtil::SetCountXnSpin(0);
    GameRes::SetPlayerName("Ann");
    // Each fallback differs from the value expected, so a missing key cannot pass by accident:
    // count_xnspin falls back to 1 but must read 0.
    EXPECT_EQ(PlayerPrefs::GetInt("game_res_level", 0), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("game_res_level_troll", 0), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("game_res_isman", 1), 0);
    // The music switches store 1 for "off".
    EXPECT_EQ(PlayerPrefs::GetInt("MusicSetting", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("key_config_bgmusic", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("count_xnspin", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName", ""), "Ann");

    // The values have to come back from the store after a restart, not just from state the setters
    // left behind.
    RestartGame();
    EXPECT_EQ(GameRes::Level(), 7);
    EXPECT_EQ(GameRes::IsMan(), 0);
}

TEST_F(ProgressStoreTest, IdKeysAppendTheDecimalIdAndPricesFollowTheirFormula) {
    EXPECT_EQ(PrefKeys::PriceKey(3), "price3");
    EXPECT_EQ(PrefKeys::LevelItemKey(3), "levelItem3");
    EXPECT_EQ(PrefKeys::LevelItemBuildingKey(12), "level_item_building_12");
    EXPECT_EQ(PrefKeys::CurrMoneyBuildingKey(0), "curr_money_building_0");
    EXPECT_EQ(PrefKeys::CheckUnlockedMaleKey(2), "check_unlocked_male2");
    // The capital F is part of the saved key, unlike the lower-case male key, and has to stay as
    // it is.
    EXPECT_EQ(PrefKeys::CheckUnlockedFemaleKey(2), "check_unlocked_Female2");
    struct Case {
        int id, price;
    };
    // The prices fit 618 * ((id + 1) / 2) in integer division, so they rise on odd ids: 3 and 4
    // both give 2 * 618 = 1236, 9 gives 5 * 618 = 3090, and 0 gives 0.
    for (Case c : {Case{0, 0}, Case{1, 618}, Case{2, 618}, Case{3, 1236}, Case{4, 1236}, Case{9, 3090}})
        EXPECT_EQ(PrefKeys::PriceDefault(c.id), c.price) << "item " << c.id;
}

TEST_F(ProgressStoreTest, OnlyValuesThatWouldBreakTheGameAreRangeCheckedAndEachKeyIsToldOnce) {
    struct Case {
        const char* key;
        int stored;
        // A pointer to the accessor, so that one loop can read every key through its own function.
        int (*read)();
        int expected;
        bool logged;
    };
    const Case cases[] = {
        // A level below 1 names no map; a negative balance refuses every deposit.
        {"game_res_level", 0, &GameRes::Level, 1, true},
        {"game_res_level_troll", -3, &GameRes::LevelTroll, 1, true},
        {"game_res_gold", -40, &GameRes::Gold, 0, true},
        // Counters the game itself may take below 0, and switches whose other values only mean "off".
        {"count_xnspin", -1, &PlayerPrefsUtil::CountXnSpin, -1, false},
        {"count_xnstock", -2, &PlayerPrefsUtil::CountXnStock, -2, false},
        {"key_config_bgmusic", 3, &PlayerPrefsUtil::BgMusicSetting, 3, false},
        {"game_res_isman", 7, &GameRes::IsMan, 7, false},
        {"first_tut_troll", -1, &PlayerPrefsUtil::FirstTutTrollMode, -1, false},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetInt(c.key, c.stored);
        // Cleared after the raw write, so that the count below covers the two reads alone.
        log->lines.clear();
        EXPECT_EQ(c.read(), c.expected) << c.key;
        // The second read must give the same answer without a second log line, which is why the
        // expected count is 1 and not 2.
        EXPECT_EQ(c.read(), c.expected) << c.key;
        const std::string line = fmt::format("\"{}\" = {} is outside", c.key, c.stored);
        EXPECT_EQ(log->Count(line), c.logged ? 1u : 0u) << c.key;
    }
    // A value of the wrong type reads as the default.
    PlayerPrefs::SetString("MusicSetting", "loud");
    EXPECT_EQ(PlayerPrefsUtil::MusicSetting(), 0);
}

// A refused withdrawal still changes the balance: taking 500 from 300 answers false and leaves 0,
// not 300. Taking exactly 500 from 500 also leaves 0 but answers true.
TEST_F(ProgressStoreTest, TheMoneyRuleEmptiesAnUnaffordableBalance) {
    struct Case {
        int balance, amount;
        bool ok;
        int after;
    };
    const Case cases[] = {
        {300, -500, false, 0}, {500, -500, true, 0}, {0, 0, true, 0},
        {10, 25, true, 35},    {100, -30, true, 70},
    };
    for (const Case& c : cases) {
        GameRes::SetGold(c.balance);
        // The question alone must not move the balance, because AddGold then starts from the same
        // amount: 10 plus 25 has to end at 35, not 60.
        EXPECT_EQ(GameRes::isAddGold(c.amount), c.ok) << c.balance << " " << c.amount;
        EXPECT_EQ(GameRes::AddGold(c.amount, "", false, 0), c.ok) << c.balance << " " << c.amount;
        EXPECT_EQ(GameRes::Gold(), c.after) << c.balance << " " << c.amount;
    }
}

TEST_F(ProgressStoreTest, AMoneyChangeRaisesTheEventAndLogsSourcesAndSinks) {
    std::vector<std::tuple<int, int, float>> raised;
    GameRes::OnAddGold.AddListener(
        [&](int before, int after, float f) { raised.emplace_back(before, after, f); });
    std::vector<ResourceLogRecord> records;
    EventLogHooks::logResource = [&](const ResourceLogRecord& r) { records.push_back(r); };
    GameRes::SetLevel(4);
    GameRes::SetGold(300);

    // The last argument decides whether a resource record is written; the event is raised in all
    // three cases. The first call leaves 0 in the store, so the second change starts from 0 and
    // not from the -200 that was reported.
    EXPECT_FALSE(GameRes::doAddGold(-500, "spend", true));
    EXPECT_TRUE(GameRes::doAddGold(0, "nothing", true));
    EXPECT_TRUE(GameRes::doAddGold(50, "Add Gold: 50", false));

    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[0], std::make_tuple(300, -200, 0.0f));  // the unclamped "after"
    EXPECT_EQ(raised[1], std::make_tuple(0, 0, 0.0f));
    EXPECT_EQ(raised[2], std::make_tuple(0, 50, 0.0f));
    ASSERT_EQ(records.size(), 2u);  // the third change was not logged
    EXPECT_EQ(records[0].flowType, "sink");
    EXPECT_EQ(records[0].after, -200);
    EXPECT_EQ(records[0].level, 4);
    EXPECT_EQ(records[0].itemType, "gold");
    EXPECT_EQ(records[0].itemId, 1);
    EXPECT_EQ(records[0].currency, "gold");
    EXPECT_EQ(records[0].description, "spend");
    EXPECT_EQ(records[1].flowType, "sink");  // a change of 0 counts as a sink
}

TEST_F(ProgressStoreTest, ADelayedMoneyChangeAnswersAtOnceAndLandsLater) {
    StartGame();
    GameRes::SetGold(10);
    // The answer comes at once, from the balance at the time of the call, while the gold itself
    // waits for the two seconds to pass.
    EXPECT_TRUE(GameRes::AddGold(100, "later", false, 2.0f));
    EXPECT_EQ(GameRes::Gold(), 10);
    Step(60);  // one second
    EXPECT_EQ(GameRes::Gold(), 10);
    // 60 + 70 = 130 frames are about 2.17 seconds, a few frames past the delay, so rounding in the
    // frame times cannot decide the result.
    Step(70);
    EXPECT_EQ(GameRes::Gold(), 110);
}

// SetPlayerId takes a name and stores it with a fresh random UUID appended, so saving the same
// name twice gives two ids.
TEST_F(ProgressStoreTest, EverySavedNameGetsANewIdentity) {
    GameRes::SetPlayerId("Ann");
    std::string first = GameRes::PlayerId();
    GameRes::SetPlayerId("Ann");
    std::string second = GameRes::PlayerId();
    // The fixed 4 and the [89ab] digit are the version and variant marks of a random (version 4)
    // UUID.
    const std::regex guid("Ann[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(first, guid)) << first;
    EXPECT_TRUE(std::regex_match(second, guid)) << second;
    EXPECT_NE(first, second);
}

TEST_F(ProgressStoreTest, LevelTimingMarksTheWallClock) {
    GameRes::endLevel();
    EXPECT_EQ(GameRes::timeEndGame, 0);  // no start recorded
    GameRes::startLevel();
    // The comparison is exact to the millisecond, so the clock must not move between startLevel
    // and this read; only Advance may shift it.
    const int64_t start = Clock::NowMillis();
    EXPECT_EQ(GameRes::timeStartGame, start);
    EXPECT_EQ(GameRes::timeEndGame, 0);
    Clock::Advance(42000);
    GameRes::endLevel();
    EXPECT_EQ(GameRes::timeEndGame, start + 42000);
}

TEST_F(ProgressStoreTest, ThePlayTimeOfALevelGrowsEachFrameOnceARunStarted) {
    StartGame();
    // Frames that pass before startLevel must not count; otherwise the later reading would be
    // about 1.5 seconds.
    Step(30);
    EXPECT_FLOAT_EQ(GameRes::duarationPlayLv, 0.0f);
    GameRes::startLevel();
    Step(60);
    // The tolerance is slightly more than one frame of 1/60 second, so it does not matter whether
    // the starting frame is counted.
    EXPECT_NEAR(GameRes::duarationPlayLv, 1.0f, 0.02f);
}

}  // namespace
