// The engine side's online parameters: shipped defaults, the remote source (the desktop SDK's
// remote-config file behind the Java analytics object), stored answers, bad values.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "publisher/MRTools.h"
#include "publisher/StaticOnlineParams.h"
#include "tests/support/EngineSdkFixture.h"

namespace {

using OnlineParamsTest = EngineSdkTest;

// With an empty remote object the shipped table answers first, and the caller's default is used
// only for keys outside it.
TEST_F(OnlineParamsTest, WithoutRemoteValuesReadsGiveTheShippedDefaultsOrTheCallersDefault) {
    Overlay("", "{}");
    StartEngine();
    EXPECT_EQ(sdk->GetConfigInt("IV2_PerM", 0), 2);
    EXPECT_EQ(sdk->GetConfigInt("Auto_Show_IV_MinTime_OnlineParam", 5), 30);
    EXPECT_TRUE(sdk->GetConfigBool("isHideLove", false));
    EXPECT_EQ(sdk->GetConfigStr("LevelList", "x"), "123");
    // Keys in neither table answer what the caller gives.
    EXPECT_EQ(sdk->GetConfigInt("NoSuchKey", 7), 7);
    EXPECT_EQ(sdk->GetConfigStr("NoSuchKey", "fallback"), "fallback");
    EXPECT_FALSE(sdk->GetConfigBool("NoSuchKey", false));
    // Reads answered by a default report nothing; only remote answers produce events.
    EXPECT_EQ(SinkEvents(AnalyticsService::Umeng), std::vector<std::string>{});
}

TEST_F(OnlineParamsTest, ARemoteAnswerWinsIsStoredAndReportedOnEveryRead) {
    Overlay("", R"({"IV1_PerM": "5"})");
    StartEngine();
    // Start-up may read the key and report it too, so the count is taken first and the test looks
    // only at the increase.
    const int atInit = CountEvent(AnalyticsService::Umeng, "IV1_PerM_5");
    EXPECT_GE(atInit, 1);
    EXPECT_EQ(sdk->GetConfigInt("IV1_PerM", 0), 5);
    EXPECT_EQ(sdk->GetConfigStr("IV1_PerM", ""), "5");
    // The event name is the key joined to its value, and each of the two reads above adds one,
    // whether it asks for an int or a text.
    EXPECT_EQ(CountEvent(AnalyticsService::Umeng, "IV1_PerM_5"), atInit + 2);
    // The answer is also stored as text under the prefixed key, which lets it outlive the remote
    // source.
    EXPECT_EQ(PlayerPrefs::GetString("Mirra_IV1_PerM", ""), "5");
    EXPECT_EQ(MRTools::ConfigValueForKey("IV1_PerM"), "5");
    EXPECT_EQ(MRTools::ConfigValueForKey("IV2_PerM"), "");
}

// The order of sources is remote answer, stored answer, shipped default.
TEST_F(OnlineParamsTest, AStoredAnswerOutlivesTheRemoteSourceAndTheDefaultComesLast) {
    Overlay("", R"({"IV2_MinTimeL": 9})");
    StartEngine();
    EXPECT_EQ(sdk->GetConfigInt("IV2_MinTimeL", 0), 9);
    // Next launch: the remote source has nothing for the key any more.
    Overlay("", "{}");
    // RestartGame builds the game anew from these options, so the engine side has to be asked for
    // again. The facade is then fetched afresh, because the old pointer belongs to the game before
    // the restart.
    sdkOptions.engineSide = true;
    RestartGame();
    sdk = MRXSDKManager::Instance();
    sdk->InitSDK(nullptr);
    EXPECT_EQ(sdk->GetConfigInt("IV2_MinTimeL", 0), 9);
    // This key never had a remote answer, so nothing was stored for it and the shipped 3 is used.
    EXPECT_EQ(sdk->GetConfigInt("IV1_MinTimeL", 0), 3);
}

TEST_F(OnlineParamsTest, BadRemoteValuesAreLoggedOnceAndAnswerTheCallersDefault) {
    Overlay("", R"({"IV1_PerM": "abc", "IV2_PerM": 5000000, "IV1_MinTimeL": 1e10, "IV2_MinTimeL": -4,
                    "Auto_Show_IVSwitch_OnlineParam": [1, 2], "isHideLove": "true"})");
    StartEngine();
    struct Case {
        const char* key;
        int def;
    };
    // A bad value gives the caller's default and not the shipped one: IV2_PerM answers 12 here
    // although its shipped default is 2. Each number differs from the next, so an answer can't
    // come from another row.
    for (const Case& c : {Case{"IV1_PerM", 11}, Case{"IV2_PerM", 12}, Case{"IV1_MinTimeL", 13},
                          Case{"IV2_MinTimeL", 14}, Case{"isHideLove", 0}}) {
        EXPECT_EQ(sdk->GetConfigInt(c.key, c.def), c.def) << c.key;
        // The second read must give the same answer without a second log line, so the complaint is
        // made once per key and not once per read.
        EXPECT_EQ(sdk->GetConfigInt(c.key, c.def), c.def) << c.key;
        EXPECT_EQ(log->Count(std::string("online parameter \"") + c.key + "\""), 1u) << c.key;
    }
    // Not a text at all: the source answers nothing, the shipped default stands.
    EXPECT_EQ(sdk->GetConfigInt("Auto_Show_IVSwitch_OnlineParam", 0), 0);
    EXPECT_TRUE(log->Contains("remote config \"Auto_Show_IVSwitch_OnlineParam\""));
}

TEST_F(OnlineParamsTest, TheInProcessStoreParsesStrictly) {
    Overlay("", R"({"IV1_PerM": "1", "IV2_PerM": "true", "IV1_MinTimeL": "2.5", "IV2_MinTimeL": " 7 "})");
    StartEngine();
    StaticOnlineParams* params = StaticOnlineParams::Instance();
    EXPECT_TRUE(params->GetOnlineBool("IV1_PerM"));
    EXPECT_FALSE(params->GetOnlineBool("IV2_PerM"));  // only the integer 1 is true
    EXPECT_EQ(params->GetOnlineInt("IV2_PerM"), 0);
    EXPECT_FLOAT_EQ(params->GetOnlineFloat("IV1_MinTimeL"), 2.5f);
    // "2.5" is a good float but not an integer. It reads as 0 and isn't cut down to 2.
    EXPECT_EQ(params->GetOnlineInt("IV1_MinTimeL"), 0);
    // Spaces around a number are allowed; only the number itself is read strictly.
    EXPECT_EQ(params->GetOnlineInt("IV2_MinTimeL"), 7);
    EXPECT_EQ(params->GetOnlineValue("NoSuchKey"), "");
}

TEST_F(OnlineParamsTest, TheListHoldsThePublisherTableThenTheGamesAndASecondInitAppends) {
    Overlay("", "{}");
    StartEngine();
    StaticOnlineParams* params = StaticOnlineParams::Instance();
    ASSERT_EQ(params->onlineParamsList.size(), 15u);
    // The publisher's 13 entries fill indexes 0 to 12 and the game's follow from 13. The facade's
    // own default table has them the other way round.
    EXPECT_EQ(params->onlineParamsList.front().Key, "IV1_PreTimesN");
    EXPECT_EQ(params->onlineParamsList[13].Key, "LevelList");
    // Unlike the facade's table, this list isn't cleared on a second init, so 15 entries become
    // 30.
    params->InitData();
    EXPECT_EQ(params->onlineParamsList.size(), 30u);
    // Index 15 is the second copy of the entry at index 0. Changing it to "99" has no effect on
    // the read below, which shows that the first match in the list wins.
    params->onlineParamsList[15].SetDefaultValue("99");
    EXPECT_EQ(params->GetOnlineValue("IV1_PreTimesN"), "1");
}

TEST_F(OnlineParamsTest, PullingTheRemoteConfigurationUpdatesOnlyAnsweredKeys) {
    Overlay("", R"({"NewUserAdsCount": 4})");
    StartEngine();
    // The pull goes through the listed keys, but only one with a remote answer is updated and
    // logged. NewUserPassXLevel has none, so no line may appear for it.
    StaticOnlineParams::Instance()->parseGameOnlineConfig();
    EXPECT_TRUE(
        log->Contains("[StaticOnlineParams] 拿到的Umeng在线参数， key ：NewUserAdsCount , value : 4"));
    EXPECT_FALSE(log->Contains("拿到的Umeng在线参数， key ：NewUserPassXLevel"));
    EXPECT_EQ(sdk->GetConfigInt("NewUserAdsCount", 0), 4);
}

}  // namespace
