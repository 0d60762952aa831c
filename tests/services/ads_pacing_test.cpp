/*
 * Runs the started game's AdsHelper through its pacing rules: when an interstitial, preload,
 * reward or app-open ad may go ahead, and what a refusal leaves behind. The tests write the
 * helper's fields, its configuration and the stored preferences directly, make a request, then
 * read back the return code, the analytics log or the store. State carries over between requests
 * inside one test, so the table loops set what their rules read before each case. After a restart
 * the helper has to be fetched again before its fields mean anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameRes.h"
#include "engine/core/DeviceNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/gui/RectTransform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "publisher/AnalyticsLog.h"
#include "services/AdsHelper.h"
#include "tests/support/ServiceLayerFixture.h"

namespace {

// Marks a case with no earlier show. The table loop turns it into a tFullShow of 0 instead of
// subtracting it from the clock.
constexpr int64_t kNever = -1;

class AdsPacingTest : public ServiceLayerTest {
protected:
    // The helper is fetched after the game has started and run one frame. A failed assertion here
    // keeps the test body from running, so the tests can use the pointer without checking it.
    void SetUp() override {
        ServiceLayerTest::SetUp();
        StartGame();
        Step(1);
        ads = AdsHelper::Instance();
        ASSERT_NE(ads, nullptr);
    }
    // Keeps log order and repeats, so comparing with a vector checks sequence and count together.
    // "Login" is left out because it does not come from an ad request. The whole log is read, so a
    // test that makes several independent requests has to clear it in between.
    std::vector<std::string> FirEvents() const {
        std::vector<std::string> names;
        for (const AnalyticsEntry& e : AnalyticsLog::Entries())
            if (e.source == "fir" && e.name != "Login") names.push_back(e.name);
        return names;
    }
    AdsHelper* ads = nullptr;
};

// One interstitial request against one state of the rules.
struct PacingCase {
    // The defaults describe a request that passes the rules, so a case names just the fields it
    // bends. The designated initializers must follow the order of declaration here.
    const char* name;
    bool splash = false;
    int level = 5;
    int levelStart = 1;
    int64_t timeStartMs = 0;
    int64_t sinceOpenMs = 3600 * 1000;
    int budget = 200;
    // Milliseconds between the previous interstitial and the request; compared with deltaMs, or
    // with a shorter gap when splash is set.
    int64_t sinceLastShowMs = kNever;
    int deltaMs = 30000;
    bool onPlaying = false;
    int showPlaying = 0;
    bool checkNumover = false;
    // Entries of the form "from,to,calls", separated by semicolons: "1,10,200" asks for 200 calls
    // between shows on levels 1 to 10.
    const char* intervals = "";
    bool offline = false;
    const char* where = "continue_game_completed";
    bool noAdsWindow = false;
    // What the rules say and what reaches analytics.
    int check = 0;
    std::vector<std::string> events = {};
};

// The expected code is 1 for allowed, 0 for a level, start-time or splash-gap refusal, 2 for the
// minimum gap and -1 for a spent budget. Play permission, call intervals and the no-ads window are
// not part of that code: those cases expect 1 and still log no call.
TEST_F(AdsPacingTest, InterstitialRulesAndTheirAnalytics) {
    const std::vector<std::string> call = {"show_ads_full_call"};
    // The gap is inclusive: 10000 ms against 30000 gives 2, exactly 30000 gives 1. A splash
    // request ignores the 30000 and the level rule: it is refused after 3000 ms, and allowed after
    // 6000 ms at level 0 with a first level of 3.
    const PacingCase cases[] = {
        {.name = "fresh install at level 5", .check = 1, .events = call},
        {.name = "below the first level", .level = 2, .levelStart = 3, .check = 0, .events = {}},
        {.name = "too soon after the first launch",
         .timeStartMs = 600000,
         .sinceOpenMs = 60000,
         .check = 0,
         .events = {}},
        {.name = "daily budget spent", .budget = 0, .check = -1, .events = {}},
        {.name = "minimum gap not reached", .sinceLastShowMs = 10000, .check = 2, .events = {}},
        {.name = "minimum gap reached", .sinceLastShowMs = 30000, .check = 1, .events = call},
        {.name = "during play without permission", .onPlaying = true, .check = 1, .events = {}},
        {.name = "during play with permission",
         .onPlaying = true,
         .showPlaying = 1,
         .check = 1,
         .events = call},
        {.name = "interval asks for more calls",
         .checkNumover = true,
         .intervals = "1,10,200",
         .check = 1,
         .events = {}},
        {.name = "interval outside its levels",
         .level = 12,
         .checkNumover = true,
         .intervals = "1,10,200",
         .check = 1,
         .events = call},
        {.name = "no network",
         .offline = true,
         .check = 1,
         .events = {"show_ads_full_call", "show_ads_full_fail_not_con"}},
        {.name = "app-open placement",
         .where = "OpenAds",
         .check = 1,
         .events = {"show_ads_full_call", "show_ads_full_open_call"}},
        {.name = "no-ads window", .noAdsWindow = true, .check = 1, .events = {}},
        {.name = "splash right after an ad",
         .splash = true,
         .sinceLastShowMs = 3000,
         .check = 0,
         .events = {}},
        {.name = "splash later",
         .splash = true,
         .level = 0,
         .levelStart = 3,
         .sinceLastShowMs = 6000,
         .check = 1,
         .events = call},
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Read once, so that the times derived below share one reference instant.
        const int64_t now = Clock::NowMillis();
        ads->currConfig.fullLevelStart = c.levelStart;
        ads->currConfig.fullTimeStart = c.timeStartMs;
        ads->currConfig.fullDeltatime = c.deltaMs;
        ads->currConfig.fullShowPlaying = c.showPlaying;
        ads->currConfig.SetIntervals(c.intervals);
        ads->timeOpenGame = now - c.sinceOpenMs;
        ads->countFullShowOfDay = c.budget;
        // Subtracting kNever would give now + 1, a show in the future, so it is replaced by 0.
        ads->tFullShow = c.sinceLastShowMs == kNever ? 0 : now - c.sinceLastShowMs;
        // 100 lies between the default of one call and the 200 of "1,10,200". Level 5 is therefore
        // refused by that interval, while level 12 falls outside it and passes.
        ads->deltaloverCountFull = 100;
        // A flag left on would block the request for up to thirty seconds, whatever the case says.
        ads->isAdsShowing = false;
        DeviceNetwork::SetOffline(c.offline);
        // The window's start is stored in whole minutes, which fit an int. Ten minutes ago lies
        // inside the window; 0 means that none was started.
        PlayerPrefs::SetInt("time_start_noads_fi", c.noAdsWindow ? static_cast<int>(now / 60000) - 10 : 0);
        AnalyticsLog::Clear();

        EXPECT_EQ(ads->checkShowFull(c.splash, c.level), c.check);
        int called = 0;
        // The return value is false and the callback stays silent even for allowed requests, so
        // the logged events are what tells a passed request from a refused one.
        EXPECT_FALSE(ads->showFull(c.splash, c.level, c.onPlaying, false, c.where, false, c.checkNumover,
                                   [&](AD_State) { ++called; }));
        EXPECT_EQ(FirEvents(), c.events);
        EXPECT_EQ(called, 0);
        // Passing the pacing rules is not enough for a yes here: the cases with check 1 get false
        // as well.
        EXPECT_FALSE(ads->checkFullWillShow(c.splash, c.level, c.onPlaying, false, c.checkNumover));
    }
}

// A showing flag set 10 s ago stops the request before it logs anything. At 31 s it counts as
// stale: the request goes through and the flag ends up cleared.
TEST_F(AdsPacingTest, AnAdMarkedShowingBlocksForThirtySeconds) {
    ads->isAdsShowing = true;
    ads->tShowAdsCheckContinue = Clock::NowMillis() - 10000;
    ads->showFull(false, 5, false, false, "ShowOnRoad", false, false, nullptr);
    EXPECT_TRUE(FirEvents().empty());
    ads->tShowAdsCheckContinue = Clock::NowMillis() - 31000;
    ads->showFull(false, 5, false, false, "ShowOnRoad", false, false, nullptr);
    EXPECT_EQ(FirEvents(), (std::vector<std::string>{"show_ads_full_call"}));
    EXPECT_FALSE(ads->isAdsShowing);
}

// A refused preload reports one AD_LOAD_FAIL during the call and leaves cbFullLoad empty; an
// accepted one reports nothing yet and keeps the callback. Preloading needs half the start time:
// 300000 of 600000 ms passes, 200000 does not. The splash skips the level and time rules but not
// the budget.
TEST_F(AdsPacingTest, PreloadRequestsAreRefusedByTheSameRules) {
    struct Case {
        const char* name;
        bool splash;
        int level;
        int64_t sinceOpenMs;
        int64_t timeStartMs;
        int budget;
        const char* intervals;
        bool checkNumover;
        bool refused;
    };
    const Case cases[] = {
        {"allowed", false, 5, 3600000, 0, 200, "", false, false},
        {"below the first level", false, 0, 3600000, 0, 200, "", false, true},
        {"half the start time is enough", false, 5, 300000, 600000, 200, "", false, false},
        {"less than half the start time", false, 5, 200000, 600000, 200, "", false, true},
        {"the splash skips the level rule", true, 0, 0, 600000, 200, "", false, false},
        {"budget spent", true, 5, 3600000, 0, 0, "", false, true},
        {"interval asks for more calls", false, 5, 3600000, 0, 200, "1,10,200", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->currConfig.fullLevelStart = 1;
        ads->currConfig.fullTimeStart = c.timeStartMs;
        ads->currConfig.SetIntervals(c.intervals);
        ads->timeOpenGame = Clock::NowMillis() - c.sinceOpenMs;
        ads->countFullShowOfDay = c.budget;
        std::vector<AD_State> states;
        ads->loadFull4ThisTurn(c.splash, c.level, c.checkNumover, [&](AD_State s) { states.push_back(s); });
        EXPECT_EQ(states,
                  c.refused ? std::vector<AD_State>{AD_State::AD_LOAD_FAIL} : std::vector<AD_State>{});
        EXPECT_EQ(static_cast<bool>(ads->cbFullLoad), !c.refused);
    }
    ads->loadGift4ThisTurn(3, nullptr);
}

// Of the three entries, "20,5,2" runs backwards and "x" is no triple, so one remains. Level 4 lies
// in 1 to 10 and gets 3; level 11 gets the default of 1.
TEST_F(AdsPacingTest, IntervalTextsKeepOnlyWellFormedEntries) {
    ads->currConfig.fullDefaultNumover = 1;
    ads->currConfig.SetIntervals("1,10,3;20,5,2;x");
    ASSERT_EQ(ads->currConfig.listIntervalShow.size(), 1u);
    EXPECT_EQ(ads->numoverForLevel(4), 3);
    EXPECT_EQ(ads->numoverForLevel(11), 1);
    // A failed parse is signalled by a deltal4Show of -1. "5,5,1" fails too, so the first level
    // must be strictly below the last.
    for (const char* bad : {"1,2", "1,2,3,4", "a,5,1", "5,5,1", "", "1,,2"})
        EXPECT_EQ(IntervalLevelShowfull::Parse(bad).deltal4Show, -1) << bad;
    EXPECT_EQ(IntervalLevelShowfull::Parse(" 2, 9,4").deltal4Show, 4);
}

TEST_F(AdsPacingTest, TheConfigurationIsWrittenBackUnderItsKeys) {
    EXPECT_EQ(ads->currConfig.fullDefaultNumover, 1);
    EXPECT_EQ(ads->currConfig.fullDeltatime, 30000);
    EXPECT_EQ(ads->currConfig.stepShowFull, "cir:6#re:0,10");
    // The region choice at start saved the defaults.
    EXPECT_EQ(PlayerPrefs::GetInt("cf_open_ad_showat", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("cf_fullDeltatime", 0), 30000);
    // The fallback of -1 differs from the expected 0, so a missing key cannot pass for a saved
    // one.
    EXPECT_EQ(PlayerPrefs::GetInt("android_build_ver_show_bn", -1), 0);
    ads->currConfig.fullTimeStart = 90000;
    ads->currConfig.SetIntervals("1,10,3;x;12,20,4");
    ads->currConfig.SaveToStore();
    // The start time is stored in seconds, 90000 ms as 90, whereas cf_fullDeltatime above keeps
    // its milliseconds. Loading has to multiply it back.
    EXPECT_EQ(PlayerPrefs::GetInt("cf_fullTimeStart", 0), 90);
    EXPECT_EQ(PlayerPrefs::GetString("cf_fullNumover", ""), "1,10,3;12,20,4");
    // A separate object shows that the values come from the store and not from the memory of the
    // one that saved them.
    ObjectAdsCf loaded;
    loaded.LoadFromStore();
    EXPECT_EQ(loaded.fullTimeStart, 90000);
    EXPECT_EQ(loaded.listIntervalShow.size(), 2u);
}

TEST_F(AdsPacingTest, TheAppOpenAdNeedsTheSecondLaunchAndLevelThree) {
    GameRes::SetLevel(5);
    EXPECT_EQ(ads->isShowOpenAds(false), 0);  // first launch
    RestartGame();
    Step(1);
    ads = AdsHelper::Instance();
    GameRes::SetLevel(2);
    EXPECT_EQ(ads->isShowOpenAds(false), 0);
    GameRes::SetLevel(3);
    EXPECT_EQ(ads->isShowOpenAds(false), 1);
    EXPECT_EQ(ads->isShowOpenAds(true), 0);
    // Read at the time of the call: the answer changes from 0 to 2 without a restart.
    PlayerPrefs::SetInt("cf_open_ad_show_firstopen", 2);
    EXPECT_EQ(ads->isShowOpenAds(true), 2);
}

TEST_F(AdsPacingTest, TheBannerBandFollowsTheRequest) {
    GameObject* band = ads->ImgBgBanner.get();
    ASSERT_NE(band, nullptr);
    // A width of -1 leaves the band hidden, yet the request itself is remembered in isShowBanner.
    ads->showBanner(AD_BANNER_POS::BOTTOM, App_Open_ad_Orien::Orien_Portraid, -1, 0);
    EXPECT_FALSE(band->activeSelf());
    EXPECT_TRUE(ads->isShowBanner);
    EXPECT_TRUE(ads->isWaitShowBanner);  // before the start-up wait ends

    ads->showBanner(AD_BANNER_POS::BOTTOM, App_Open_ad_Orien::Orien_Portraid, 320, 0);
    EXPECT_TRUE(band->activeSelf());
    RectTransform* rt = band->GetComponent<RectTransform>();
    // 540 x 960 at 160 dpi: half-width (320 + 4) / 1080, height 52 / 960.
    EXPECT_NEAR(rt->anchorMin().x, 0.5f - 0.3f, 1e-5);
    EXPECT_NEAR(rt->anchorMax().x, 0.5f + 0.3f, 1e-5);
    EXPECT_NEAR(rt->anchorMin().y, 0.0f, 1e-6);
    EXPECT_NEAR(rt->anchorMax().y, 52.0f / 960.0f, 1e-5);
    ads->showBanner(AD_BANNER_POS::TOP, App_Open_ad_Orien::Orien_Portraid, 320, 0);
    EXPECT_NEAR(rt->anchorMin().y, 1.0f - 52.0f / 960.0f, 1e-5);

    // 425 frames, just over seven seconds at 60 frames a second, carry the helper past its
    // start-up wait.
    Step(60 * 7 + 5);
    EXPECT_TRUE(ads->isInitSuc);
    EXPECT_FALSE(ads->isWaitShowBanner);
    ads->hideBanner(0);
    EXPECT_FALSE(band->activeSelf());
    EXPECT_FALSE(ads->isShowBanner);
}

// Each subtraction is written to the store at once, so a restart on the same day resumes at 199
// and 198. A restart on a later day sets both to 200 and writes that back.
TEST_F(AdsPacingTest, DailyBudgetsComeFromTheStoreAndRefillOnANewDay) {
    ads->subCountShowFull();
    ads->subCountShowGift();
    ads->subCountShowGift();
    EXPECT_EQ(PlayerPrefs::GetInt("mem_ads_count_showFull", 0), 199);
    RestartGame();  // same day
    Step(1);
    ads = AdsHelper::Instance();
    EXPECT_EQ(ads->countFullShowOfDay, 199);
    EXPECT_EQ(ads->countGiftShowOfDay, 198);
    // A full 24 hours reaches the next date whatever time of day the test began.
    Clock::Advance(24LL * 3600 * 1000);
    RestartGame();
    Step(1);
    ads = AdsHelper::Instance();
    EXPECT_EQ(ads->countFullShowOfDay, 200);
    EXPECT_EQ(ads->countGiftShowOfDay, 200);
    EXPECT_EQ(PlayerPrefs::GetInt("mem_ads_count_showGift", 0), 200);
}

// The store holds whole seconds, because milliseconds since the epoch would overflow an int.
// timeOpenGame is rebuilt by multiplying by 1000, and a launch three days later still finds the
// first value.
TEST_F(AdsPacingTest, TheFirstLaunchTimeIsWrittenOnce) {
    const int first = PlayerPrefs::GetInt("mem_topen_game", -1);
    EXPECT_EQ(static_cast<int64_t>(first), Clock::NowMillis() / 1000);
    Clock::Advance(3LL * 24 * 3600 * 1000);
    RestartGame();
    Step(1);
    EXPECT_EQ(PlayerPrefs::GetInt("mem_topen_game", -1), first);
    EXPECT_EQ(AdsHelper::Instance()->timeOpenGame, static_cast<int64_t>(first) * 1000);
}

TEST_F(AdsPacingTest, TheRewardGapAndBudget) {
    EXPECT_EQ(ads->checkShowGift(), 1);
    ads->tGiftShow = Clock::NowMillis() - 1000;
    EXPECT_EQ(ads->checkShowGift(), 2);
    // The last reward is still only 1000 ms old here, so getting -1 instead of 2 shows that the
    // budget is tested before the gap.
    ads->countGiftShowOfDay = 0;
    EXPECT_EQ(ads->checkShowGift(), -1);
}

}  // namespace
