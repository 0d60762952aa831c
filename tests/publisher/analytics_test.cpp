// The engine side's analytics fan-out: initialisation order, the three stand-ins, level events,
// the new-user window and milestones, and the declared event table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "publisher/EventNames.h"
#include "publisher/MRXParams.h"
#include "publisher/MirraAnalyticsManager.h"
#include "publisher/MirraStageCommonEvent.h"
#include "publisher/MirraUtils.h"
#include "publisher/MirraUtilsInner.h"
#include "publisher/StaticStringsEvent.h"
#include "tests/support/EngineSdkFixture.h"

namespace {

using AnalyticsTest = EngineSdkTest;
using S = AnalyticsService;

TEST_F(AnalyticsTest, InitStartsTheThreeServicesInOrderAndMakesTheDesignEventObject) {
    Overlay("", "{}");
    StartEngine();
    // The Umeng file may hold more records after the start, so its first one is checked; the other
    // two services must have exactly one each.
    auto umeng = ReadSink(S::Umeng);
    ASSERT_FALSE(umeng.empty());
    EXPECT_EQ(umeng[0].kind, "init");
    EXPECT_EQ(umeng[0].extra["channel"], "GooglePlay");
    EXPECT_EQ(umeng[0].extra["log_enabled"], "false");
    auto ga = ReadSink(S::GameAnalytics);
    ASSERT_EQ(ga.size(), 1u);
    EXPECT_EQ(ga[0].extra["build"], "1.0.0");
    ASSERT_EQ(ReadSink(S::Tenjin).size(), 1u);
    EXPECT_EQ(ReadSink(S::Tenjin)[0].kind, "connect");
    const auto& lines = log->lines;
    // Gives the position of the first log line containing the text, so the comparisons below order
    // the steps by their first appearance.
    auto at = [&](const std::string& text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(at("[MirraAnalyticsManager] Init"), at("[MirraAnalyticsManager] GameAnalytics initialised"));
    EXPECT_LT(at("[MirraAnalyticsManager] init tenjin inner"),
              at("[StaticOnlineParams] 初始化Umeng在线参数"));
    EXPECT_LT(at("[StaticOnlineParams] 初始化Umeng在线参数"), at("todayKey : "));
    GameObject* gaObject = GameObject::Find("MirraAnalyticsManager/GameAnalytics");
    ASSERT_NE(gaObject, nullptr);
    EXPECT_NE(gaObject->GetComponent<GameAnalytics>(), nullptr);
    // A second initialisation finds the object made by the first and says so in the log.
    MirraAnalyticsManager::Instance()->InitGA();
    EXPECT_TRUE(log->Contains("A GameAnalytics object already exists in this scene"));
}

TEST_F(AnalyticsTest, LabelledEventsGoToTheDesignAndAttributionServicesUnderTheirOwnNames) {
    Overlay("", "{}");
    StartEngine();
    MirraAnalyticsManager* a = MirraAnalyticsManager::Instance();
    // Each service joins name and label in its own way: "x" and "y" become "x_y" for GameAnalytics
    // and "xy" for Tenjin. The flags are combined with |, and one call reaches both services.
    a->LogEvent(GA | Tenjin, "x", "y");
    a->LogEvent(Tenjin, "plain", "");
    // An empty name drops the event for both services, even with a label; an empty label, as in
    // the call above, just leaves the plain name.
    a->LogEvent(GA | Tenjin, "", "ignored");
    EXPECT_EQ(SinkEvents(S::GameAnalytics), (std::vector<std::string>{"event:x_y"}));
    EXPECT_EQ(SinkEvents(S::Tenjin), (std::vector<std::string>{"xy", "plain"}));
    EXPECT_TRUE(
        log->Contains("[MirraAnalyticsManager] LogEvent, logType : GA, Tenjin , eventName x label:y"));
    EXPECT_TRUE(log->Contains("Mirra LogEventWithLabel Tenjin: x label:y"));
}

TEST_F(AnalyticsTest, CountedEventsDropEmptyPartsAndKeepTheirParameters) {
    Overlay("", "{}");
    StartEngine();
    MirraAnalyticsManager* a = MirraAnalyticsManager::Instance();
    // An empty key, value or name drops the whole event and not just the empty part. Of the seven
    // calls here the first four vanish: an empty value, an empty second key, an empty name, an
    // empty ad position.
    a->LogEventByUmeng("one", "k", "");
    a->LogEventByUmeng("two", "k1", "v1", "", "v2");
    a->LogEventByUmeng("", MirraAnalyticsManager::Dictionary{{"k", "v"}});
    a->LogEventByUmengAdShow("");
    a->LogEventByUmeng("kept", "k1", "v1", "k2", "v2");
    // An empty dictionary is not an empty part: the event is recorded without parameters.
    a->LogEventByUmeng("bare", MirraAnalyticsManager::Dictionary{});
    a->LogEventByUmengAdShow("End_Coin");
    EXPECT_TRUE(log->Contains("UMENG Event Sort is Empty!"));
    std::vector<SinkRecord> events;
    // The sink also holds the init record, which would shift the indices below.
    for (const SinkRecord& r : ReadSink(S::Umeng))
        if (r.kind == "event") events.push_back(r);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].event, "kept");
    EXPECT_EQ(events[0].params, (std::map<std::string, std::string>{{"k1", "v1"}, {"k2", "v2"}}));
    EXPECT_EQ(events[1].event, "bare");
    EXPECT_TRUE(events[1].params.empty());
    EXPECT_EQ(events[2].params, (std::map<std::string, std::string>{{"AD", "End_Coin"}}));
}

TEST_F(AnalyticsTest, ALevelLostAfterTwelvePointTwoSecondsReportsThirteen) {
    Overlay("", "{}");
    StartEngine();
    sdk->NotifyGameStart("normal_3");
    // 732 steps at 60 a second are 12.2 s, rounded up to 13 and appended to the level name as
    // "normal_3_13". The time is sent before the outcome.
    Step(732);  // 12.2 s
    // The result is true for a lost level too, so it must not be read as "won".
    EXPECT_TRUE(sdk->NotifyGameEnd("normal_3", false));
    std::vector<SinkRecord> events;
    for (const SinkRecord& r : ReadSink(S::Umeng))
        if (r.kind == "event") events.push_back(r);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].event, "Level_Start");
    EXPECT_EQ(events[0].params["Level"], "normal_3");
    EXPECT_EQ(events[1].event, "Level_Time");
    EXPECT_EQ(events[1].params["Level"], "normal_3_13");
    EXPECT_EQ(events[2].event, "Level_Fail");
    // A whole number of seconds stays whole.
    sdk->NotifyGameStart(4);
    // 600 steps are 10 s, and rounding up must not make 11 of them.
    Step(600);
    sdk->NotifyGameEnd(4, true);
    EXPECT_EQ(ReadSink(S::Umeng).back().event, "Level_Success");
    // The time event is the one before the last, since the outcome follows it. A level given as a
    // number is written as plain digits, "4_10".
    EXPECT_EQ(ReadSink(S::Umeng)[ReadSink(S::Umeng).size() - 2].params["Level"], "4_10");
}

// Launch days and what each launch decides: the window, and the next-day event.
TEST_F(AnalyticsTest, TheNewUserWindowCoversLaunchesUntilTheSecondLaunchDay) {
    struct Launch {
        int month, day;
        bool window;        // inside the new-user window this run
        bool nextDayEvent;  // "next_day_login" sent at this launch
    };
    // One story is one installation: its launches share the stored preferences, which are wiped
    // before the next story.
    struct Story {
        const char* name;
        std::vector<Launch> launches;
    };
    // A second launch on the same day leaves the window open. A launch on the very next day closes
    // it and sends the event. After a skipped day the window is still open on the second launch
    // day and closes on the third without any event, and the step from 31 December to 1 January is
    // expected to behave like a skipped day.
    const Story stories[] = {
        {"consecutive days",
         {{3, 10, true, false}, {3, 10, true, false}, {3, 11, false, true}, {3, 12, false, false}}},
        {"a day skipped", {{3, 10, true, false}, {3, 12, true, false}, {3, 13, false, false}}},
        {"new year", {{12, 31, true, false}, {1, 1, true, false}, {1, 2, false, false}}},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.name);
        PlayerPrefs::DeleteAll();
        int sent = 0;
        for (const Launch& l : story.launches) {
            // December belongs to 2024 and the other months to 2025, so the new year story runs
            // forward in time. The clock is set before the engine starts because the launch day is
            // judged during the start.
            Clock::SetFixed(LocalMillis(l.month == 12 ? 2024 : 2025, l.month, l.day, 9));
            StopGame();
            // Removing the file between stop and start makes the count below cover this launch
            // alone; otherwise an event from the launch before would be counted again.
            std::filesystem::remove(AnalyticsSinks::FilePath(S::Tenjin));
            StartEngine();
            EXPECT_EQ(MirraUtilsInner::Instance()->isFirstDayLogin, l.window) << l.month << "/" << l.day;
            const int now = CountEvent(S::Tenjin, "next_day_login");
            EXPECT_EQ(now, l.nextDayEvent ? 1 : 0) << l.month << "/" << l.day;
            sent += now;
        }
        // Across a whole story the event may come once or not at all, whatever the single launches
        // say.
        EXPECT_LE(sent, 1);
    }
}

// Wins counted by the engine side and the new-user milestones they trigger.
TEST_F(AnalyticsTest, TheLevelMilestoneIsSentOnceOnTheFirstWinAtTheThresholdInsideTheWindow) {
    struct Case {
        const char* name;
        bool insideWindow;
        int wins;
        int expected;  // "new_user_pass_level" events
    };
    // The threshold is the fifteenth win: 14 wins send nothing, 15 send one event, and the five
    // wins after that add none. Outside the window even 20 wins send nothing.
    for (const Case& c : {Case{"fourteen wins", true, 14, 0}, Case{"fifteen wins", true, 15, 1},
                          Case{"twenty wins", true, 20, 1}, Case{"outside the window", false, 20, 0}}) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        // A stored login count of 2 puts the run outside the window. It is written before the
        // engine starts, and the DeleteAll of the next round removes it again.
        if (!c.insideWindow) PlayerPrefs::SetInt("Mirra_MirraLoginCount", 2);
        StopGame();
        Overlay("", "{}");
        StartEngine();
        for (int i = 1; i <= c.wins; ++i) sdk->NotifyGameEnd(i, true);
        // Wins are counted outside the window as well; the window decides about the event, not
        // about the counter.
        EXPECT_EQ(PlayerPrefs::GetInt("mPassCount", 0), c.wins);
        EXPECT_EQ(CountEvent(S::Tenjin, "new_user_pass_level"), c.expected);
        EXPECT_EQ(CountEvent(S::Umeng, "new_user_pass_level"), c.expected);
        // Both files are emptied by removal so that the next row does not count this row's events.
        std::filesystem::remove(AnalyticsSinks::FilePath(S::Tenjin));
        std::filesystem::remove(AnalyticsSinks::FilePath(S::Umeng));
    }
}

TEST_F(AnalyticsTest, TheAdMilestoneNeedsTheAdsToo) {
    Overlay("", "{}");
    StartEngine();
    // Six videos are too few at level 15. With four interstitials added the total is 10, and the
    // call with 16 sends the event; the call with 17 must not send it again.
    MirraUtils::SavePlayerPrefsIntByKeyValue("VideoShowCount", 6);
    MirraUtils::CheckPassLvAndAdEvent(15, true);
    EXPECT_EQ(CountEvent(S::Tenjin, "Passlevel&Count_Video"), 0);
    MirraUtils::SavePlayerPrefsIntByKeyValue("IntersitialShowCount", 4);
    MirraUtils::CheckPassLvAndAdEvent(16, true);
    MirraUtils::CheckPassLvAndAdEvent(17, true);
    EXPECT_EQ(CountEvent(S::Tenjin, "Passlevel&Count_Video"), 1);
    EXPECT_EQ(CountEvent(S::Umeng, "Passlevel&Count_Video"), 1);
}

TEST_F(AnalyticsTest, AStandInThatCannotWriteIsReportedOnceAndTheGameGoesOn) {
    // A folder where the Umeng file should be.
    std::filesystem::create_directories(AnalyticsSinks::FilePath(S::Umeng));
    Overlay("", "{}");
    StartEngine();
    sdk->LogEvent("Click_Luck");
    sdk->LogEvent("Click_Stock");
    // The init record and the two clicks all fail to be written, yet the log has a single line
    // about it.
    EXPECT_EQ(log->Count("AnalyticsSinks: cannot append to " + AnalyticsSinks::FilePath(S::Umeng)), 1u);
    // The failure stays with its own service: Tenjin still gets its connect record.
    EXPECT_EQ(ReadSink(S::Tenjin).size(), 1u);
    Step(10);
}

TEST_F(AnalyticsTest, EveryDeclaredNameIsInTheEventTable) {
    namespace E = StaticStringsEvent;
    // The table is searched by the text of each constant, so renaming an event in one place and
    // not the other fails here with the name in the message.
    for (const char* name : {E::Event_Tenjin_MXInner_NewUserNextDayLogin,
                             E::Event_Tenjin_MXInner_NewUserPassLevelX,
                             E::Event_Tenjin_MXInner_NewUserAdsCount,
                             E::Event_Sort_MXInner_iv_ad_show,
                             E::Event_Sort_MXInner_iv_ad_show_failed,
                             E::Event_Sort_MXInner_rv_ad_show,
                             E::Event_Sort_MXInner_rv_ad_show_fail,
                             E::Event_Sort_MXInner_ad_button_show,
                             E::Event_Sort_MXInner_ad_button_click,
                             E::Event_Sort_MXInner_isready_rv_failure,
                             E::Event_Sort_MXInner_isready_rv_success,
                             E::Event_Sort_MXInner_isready_iv_failure,
                             E::Event_Sort_MXInner_isready_iv_success,
                             E::Event_Sort_MXInner_ivrv_ad_show,
                             E::Event_Sort_na_ad_show,
                             E::Event_Sort_bn_ad_show,
                             E::Event_Sort_stage_start,
                             E::Event_Sort_stage_time,
                             E::Event_Sort_stage_failure,
                             E::Event_Sort_stage_success,
                             E::Event_Sort_time_long,
                             E::Event_Autoiv,
                             E::Event_PassLevelCountVideo,
                             E::Event_GuildStart,
                             E::Event_GuildEnd,
                             E::Event_FirstOperateGame})
        EXPECT_NE(FindEventRow(EventNames::Rows(), name), nullptr) << name;
    // Each online parameter's remote update has its stem.
    for (const OnlineParamTable* table : {&MirraInnerParams::OnlineParamDic(), &MRXParams::OnlineParamDic()})
        for (const auto& [key, value] : *table) {
            // An update event's name carries the value, so the table cannot list it in full. It
            // has a row marked as a stem, the key followed by an underscore, that fits whatever
            // value comes after it.
            const EventRow* row = FindEventRow(EventNames::Rows(), EventNames::OnlineParamUpdate(key, value));
            // Stops the test at a missing row, because the next checks read through the pointer.
            ASSERT_NE(row, nullptr) << key;
            EXPECT_TRUE(row->stem) << key;
            EXPECT_EQ(std::string(row->name), key + "_");
        }
}

TEST_F(AnalyticsTest, TheEventTableChecksNamesServicesAndParameters) {
    struct Case {
        // The same event can be allowed for one service and refused for another, and can need
        // different parameters in each: "ad_button_show" takes "ad_position" on the native side
        // and "AD" for Umeng.
        unsigned service;
        const char* name;
        std::vector<std::string> params;
        bool fits;
    };
    // Stems match with their underscore: "IV1_PerM_5" fits the stem "IV1_PerM_", while "IV1_PerMx"
    // does not. Leaving out the parameter of "Level_Enter" is refused just like an unknown name.
    const Case cases[] = {
        {kServiceUmeng, "Level_Enter", {"Level"}, true},
        {kServiceNative, "Level_Enter", {"Level"}, true},
        {kServiceUmeng, "Level_Enter", {}, false},
        {kServiceTenjin, "Level_Enter", {"Level"}, false},
        {kServiceNative, "ad_button_show", {"ad_position"}, true},
        {kServiceUmeng, "ad_button_show", {"AD"}, true},
        {kServiceUmeng, "ad_button_show", {"ad_position"}, false},
        {kServiceUmeng, "IV1_PerM_5", {}, true},
        {kServiceUmeng, "IV1_PerMx", {}, false},
        {kServiceUmeng, "na_ad_show", {}, false},
        {kServiceTenjin, "next_day_login", {}, true},
        {kServiceUmeng, "next_day_login", {}, false},
        {kServiceUmeng, "made_up", {}, false},
        {kServiceDeveloper, "ready_game", {}, true},
        {kServiceUmeng, "ready_game", {}, false},
    };
    // CheckEvent answers with a complaint, and an empty answer means that the event fits.
    for (const Case& c : cases)
        EXPECT_EQ(CheckEvent(EventNames::Rows(), c.service, c.name, c.params).empty(), c.fits) << c.name;
}

}  // namespace
