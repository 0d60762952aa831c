// The facade's engine-side implementation, chosen at start.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "publisher/AutoIntersititialManager.h"
#include "publisher/DesktopSdk.h"
#include "publisher/MRXSDKEngine.h"
#include "publisher/MRXSDKNative.h"
#include "publisher/StaticOtherConfig.h"
#include "tests/support/EngineSdkFixture.h"

namespace {

using EngineFacadeTest = EngineSdkTest;
using S = AnalyticsService;

TEST_F(EngineFacadeTest, TheImplementationIsChosenAtStart) {
    StartGame();
    EXPECT_NE(dynamic_cast<MRXSDKNative*>(MRXSDKManager::Instance()->sdkInterface()), nullptr);
    EXPECT_EQ(GetDesktopSdkStatus().implementation, "native");
    // The implementation is picked when the game starts, so the native game has to stop before the
    // engine side can be chosen.
    StopGame();
    StartEngine();
    EXPECT_NE(dynamic_cast<MRXSDKEngine*>(sdk->sdkInterface()), nullptr);
    const DesktopSdkStatus st = GetDesktopSdkStatus();
    EXPECT_EQ(st.implementation, "engine");
    EXPECT_TRUE(st.initialized);
    EXPECT_EQ(st.umengFile, AnalyticsSinks::FilePath(S::Umeng));
    EXPECT_EQ(st.remindersFile, dir->path() + "/reminders.json");
    // The native SDK stand-in is never asked.
    EXPECT_TRUE(DesktopSdk::Current()->CallLog().empty());
}

TEST_F(EngineFacadeTest, InitCallsBackAtOnceAndCountsLogins) {
    ConfigureSdk({.engineSide = true});
    StartGame();
    int inits = 0;
    MRXSDKManager::Instance()->InitSDK([&] { ++inits; });
    // Checked without a Step: the engine side calls back inside InitSDK, whereas the native side
    // needs frames to pass first.
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("mLoginCount", 0), 1);
    EXPECT_EQ(AutoIntersititialManager::Instance()->mRetryCount, 0);
    // A second call counts another login even with no callback, but must not start the services
    // again.
    MRXSDKManager::Instance()->InitSDK(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("mLoginCount", 0), 2);
    // Analytics and ads started once.
    EXPECT_EQ(ReadSink(S::GameAnalytics).size(), 1u);
    EXPECT_EQ(log->Count("[MirraAdManager] before loadads."), 1u);
}

TEST_F(EngineFacadeTest, EventsAndNotificationsGoToTheFanOut) {
    Overlay("", "{}");
    StartEngine();
    sdk->LogEvent("Click_Luck");
    sdk->LogEvent("Level_Enter", "Level", "normal_2");
    sdk->LogEvent("two", "a", "1", "b", "2");
    sdk->LogEvent("dict", IMRXSDK::Dictionary{{"k", "v"}});
    sdk->LogRewardAdBtnShow("End_Coin");
    // Tracking events take a different route from LogEvent: GuildStart appears in the Tenjin sink
    // and not in the Umeng list.
    sdk->LogTrackingEvent(TrackingEventType::GuildStart);
    EXPECT_EQ(SinkEvents(S::Umeng),
              (std::vector<std::string>{"Click_Luck", "Level_Enter", "two", "dict", "ad_button_show"}));
    // LogRewardAdBtnShow turns the placement name into the "AD" parameter of an ad_button_show
    // event. It is the last Umeng record because the tracking event after it goes elsewhere.
    EXPECT_EQ(ReadSink(S::Umeng).back().params, (std::map<std::string, std::string>{{"AD", "End_Coin"}}));
    EXPECT_EQ(SinkEvents(S::Tenjin), std::vector<std::string>{"GuildStart"});
    EXPECT_EQ(sdk->GetChannel(), AppChannel::None);
    EXPECT_FALSE(sdk->IsNativeReady());
    sdk->ShowBanner(0);
    sdk->HideBanner();
    EXPECT_FALSE(DesktopSdk::Current()->bannerVisible());
    sdk->Review();
    EXPECT_TRUE(log->Contains("游戏内跳出评价"));
    sdk->OpenPrivacyURL();
    EXPECT_TRUE(log->Contains("OpenBrowserUrl : https://notedash.example/privacy"));
}

TEST_F(EngineFacadeTest, ALevelEndReportsTrueUnlessItOpensTheReviewPrompt) {
    Overlay("", "{}");
    StartEngine();
    EXPECT_TRUE(sdk->NotifyGameEnd("normal_1", true));
    // A lost level also reports true but is not counted as a pass. Of the four calls in this test
    // three are wins, which gives the mPassCount of 3 at the end.
    EXPECT_TRUE(sdk->NotifyGameEnd("normal_2", false));
    EXPECT_FALSE(log->Contains("游戏内跳出评价"));
    // With a prompt level set for the first login day: the second win prompts, once.
    StaticOtherConfig::FirstLoginPopLevel = 2;
    // One win is already counted, so this one reaches the prompt level of 2. The false result
    // tells the caller that the review prompt has opened.
    EXPECT_FALSE(sdk->NotifyGameEnd("normal_2", true));
    EXPECT_TRUE(log->Contains("pop first review"));
    EXPECT_EQ(PlayerPrefs::GetInt("mHasPoppedReview", 0), 1);
    // The prompt has been recorded in mHasPoppedReview by now; the third win reports true and the
    // prompt's log count stays at one.
    EXPECT_TRUE(sdk->NotifyGameEnd("normal_3", true));
    // A static field outlives the test, so it is set back to -1 to keep later tests from opening
    // the prompt.
    StaticOtherConfig::FirstLoginPopLevel = -1;
    EXPECT_EQ(PlayerPrefs::GetInt("mPassCount", 0), 3);
    EXPECT_EQ(log->Count("游戏内跳出评价"), 1u);
}

}  // namespace
