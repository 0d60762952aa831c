// Return reminders planned when the player leaves, the native entry points and the small tools.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "publisher/AudioAdaper.h"
#include "publisher/LocalNotificationManager.h"
#include "publisher/MRTools.h"
#include "publisher/MRXSDKEngine.h"
#include "publisher/MRiOSAdManager.h"
#include "publisher/MirraAdManager.h"
#include "publisher/PlayFx.h"
#include "publisher/StaticOtherConfig.h"
#include "tests/support/EngineSdkFixture.h"

namespace {

using RemindersTest = EngineSdkTest;

bool IsOneOf(const std::string& text, const char* alternatives) {
    return std::string(alternatives).find(text) != std::string::npos && !text.empty() &&
           text.find("|||") == std::string::npos;
}

nlohmann::json ReadReminders() {
    std::ifstream in(LocalNotificationManager::FilePath());
    return nlohmann::json::parse(in, nullptr, false);
}

TEST_F(RemindersTest, TheNextDayReminderAvoidsTheNight) {
    StartEngine();
    LocalNotificationManager* m = LocalNotificationManager::Instance();
    struct Case {
        int day, hour, minute;
        const char* expected;
    };
    for (const Case& c : {Case{10, 23, 30, "2024-03-11 20:00:00"}, Case{10, 5, 59, "2024-03-11 20:00:00"},
                          Case{10, 10, 15, "2024-03-11 10:15:00"}, Case{10, 22, 59, "2024-03-11 22:59:00"},
                          Case{31, 6, 0, "2024-04-01 06:00:00"}}) {
        m->ClearAllLocalNotifications();
        Clock::SetFixed(LocalMillis(2024, 3, c.day, c.hour, c.minute));
        m->LocalAddCommonLocalNotifications(Clock::LocalNow());
        ASSERT_EQ(m->planned().size(), 7u);
        EXPECT_EQ(m->planned()[0].time, c.expected) << c.hour << ":" << c.minute;
    }
}

TEST_F(RemindersTest, LeavingPlansSevenRemindersOverAWeekAndReturningClearsThem) {
    StartEngine();
    Clock::SetFixed(LocalMillis(2024, 3, 10, 10, 15));
    ASSERT_TRUE(Application::isFocused());
    Application::SetFocus(false);
    nlohmann::json doc = ReadReminders();
    ASSERT_TRUE(doc.is_object());
    const auto& r = doc["reminders"];
    ASSERT_EQ(r.size(), 7u);
    const char* times[] = {"2024-03-11 10:15:00", "2024-03-12 19:04:00", "2024-03-14 19:04:00",
                           "2024-03-16 19:04:00", "2024-03-13 20:04:00", "2024-03-15 20:04:00",
                           "2024-03-17 20:04:00"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(r[i]["time"], times[i]);
        const char* group = i == 0  ? StaticOtherConfig::MorrowMsgCN
                            : i < 4 ? StaticOtherConfig::Day357MsgCN
                                    : StaticOtherConfig::Day468MsgCN;
        EXPECT_TRUE(IsOneOf(r[i]["text"].get<std::string>(), group)) << r[i]["text"];
    }
    EXPECT_TRUE(log->Contains("[LocalNotificationManager] reminder at 2024-03-17 20:04:00 : "));
    Application::SetFocus(true);
    EXPECT_TRUE(ReadReminders()["reminders"].empty());
    Clock::SetFixed(LocalMillis(2024, 3, 12, 23, 40));
    Application::SetFocus(false);
    EXPECT_EQ(ReadReminders()["reminders"].size(), 7u);
    EXPECT_EQ(ReadReminders()["reminders"][0]["time"], "2024-03-13 20:00:00");
    EXPECT_EQ(log->Count("Clear all local notifications"), 3u);
    EXPECT_EQ(LocalNotificationManager::Instance()->getRandomString(3), "");
}

TEST_F(RemindersTest, TheNativeImplementationPlansNoReminders) {
    StartGame();
    MRXSDKManager::Instance()->InitSDK(nullptr);
    Step(60);
    Application::SetFocus(false);
    EXPECT_FALSE(std::filesystem::exists(LocalNotificationManager::FilePath()));
    EXPECT_FALSE(LocalNotificationManager::HasInstance());
}

TEST_F(RemindersTest, AnUnwritableRemindersFileIsReportedOnce) {
    std::filesystem::create_directories(LocalNotificationManager::FilePath());
    StartEngine();
    Application::SetFocus(false);
    EXPECT_EQ(log->Count("[LocalNotificationManager] cannot write"), 1u);
    EXPECT_EQ(LocalNotificationManager::Instance()->planned().size(), 7u);
}

TEST_F(RemindersTest, EnterGameStartsTheEngineSideOnce) {
    ConfigureSdk({.engineSide = true});
    StartGame();
    MRTools* tools = MRTools::Instance();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->gameObject->name, "__MRTools");
    int succeeded = 0;
    tools->OnAndroidInitSucceed.AddListener([&] { ++succeeded; });
    tools->enterGame();
    tools->enterGame();
    EXPECT_EQ(succeeded, 1);
    EXPECT_TRUE(MirraAdManager::Instance()->m_initialized);
    EXPECT_EQ(ReadSink(AnalyticsService::GameAnalytics).size(), 1u);
    int remote = 0, agreed = 0;
    tools->onRemoteConfigHandler.AddListener([&] { ++remote; });
    tools->onAgreeHander.AddListener([&] { ++agreed; });
    MRTools::remoteConfigActivatedHandle();
    MRTools::userAgreementAgreeHandle();
    EXPECT_EQ(remote, 1);
    EXPECT_EQ(agreed, 1);
    tools->Ini();  // the activity class is not on the desktop: logged, nothing more
    EXPECT_TRUE(log->Contains("com.mirragames.MirraActivity"));
}

TEST_F(RemindersTest, TheAgreementLeadsThroughTheAntiAddictionViewToTheInitCallback) {
    ConfigureSdk({.engineSide = true});
    StartGame();
    MRXSDKManager* sdk = MRXSDKManager::Instance();
    int inits = 0;
    sdk->InitSDK([&] { ++inits; });
    EXPECT_EQ(inits, 1);
    auto* engineSdk = dynamic_cast<MRXSDKEngine*>(sdk->sdkInterface());
    ASSERT_NE(engineSdk, nullptr);
    engineSdk->ListenForAgreement();
    MRTools::userAgreementAgreeHandle();
    EXPECT_EQ(PlayerPrefs::GetInt("Mirra_HasInitTenjinFirst", 0), 1);
    EXPECT_EQ(ReadSink(AnalyticsService::Tenjin).size(), 2u);  // the init's connect, then this one
    MRiOSAdManager::antiSuccessHandle();
    EXPECT_EQ(inits, 2);
    // Both handlers are gone.
    MRTools::userAgreementAgreeHandle();
    MRiOSAdManager::antiSuccessHandle();
    EXPECT_EQ(inits, 2);
    EXPECT_EQ(ReadSink(AnalyticsService::Tenjin).size(), 2u);
}

TEST_F(RemindersTest, SmallTools) {
    StartEngine();
    AudioAdaper::Pause();
    EXPECT_TRUE(AudioListener::pause());
    AudioAdaper::Reset();
    EXPECT_FALSE(AudioListener::pause());
    GameObject* hidden = GameObject::Create("AndroidOnly");
    hidden->AddComponent<AndroidNoShow>();
    EXPECT_TRUE(hidden->activeSelf());
    Step(1);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(StaticOtherConfig::LeaderBoard_Switch);
    EXPECT_EQ(std::string(StaticOtherConfig::LeaderBoardId), "BossFightScore");
}

}  // namespace
