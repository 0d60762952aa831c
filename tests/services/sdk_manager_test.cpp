/*
 * Checks the service layer across launches: launch and day counters, the no-connection popup, the
 * waits around ads, device identity, the main-thread dispatcher and the date helpers. Start brings
 * the game up and steps one frame; RestartGame stands for a new process that finds the same
 * PlayerPrefs. Values read at start-up, such as country or clock, therefore have to be set before
 * either of them. Frames count as time, 60 to the second, and the clock is fixed by hand where a
 * test needs another day.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/MainThreadDispatcher.h"
#include "data/GameRes.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Screen.h"
#include "engine/gui/Text.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "services/GameHelper.h"
#include "services/PopupNoConnectionCtr.h"
#include "services/SDKManager.h"
#include "services/SdkUtil.h"
#include "tests/support/ServiceLayerFixture.h"

namespace {

class SDKManagerTest : public ServiceLayerTest {
protected:
    SDKManager* Start() {
        StartGame();
        Step(1);
        return SDKManager::Instance();
    }
    // Reads the stored counter, not a field of the manager, so it also holds across RestartGame.
    static int Launches() { return PlayerPrefs::GetInt("mem_gl_count_play", 0); }
};

TEST_F(SDKManagerTest, EachProcessCountsOneLaunch) {
    SDKManager* sdk = Start();
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(Launches(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("mem_ver_app_ins", -1), 18);
    EXPECT_TRUE(log->Contains("mysdk: ver app install=18"));
    // The game scene loaded again in the same process: the kept instance stays, the new one goes.
    SceneManager::LoadSceneNow(0);
    Step(2);
    EXPECT_EQ(Launches(), 1);
    // The same pointer as before shows that the first instance survived the reload, and the
    // unchanged count shows that the second one did not record a launch.
    EXPECT_EQ(SDKManager::Instance(), sdk);
    RestartGame();
    Step(1);
    EXPECT_EQ(Launches(), 2);
    // The install version is written once: the second launch leaves the 18 of the first in place.
    EXPECT_EQ(PlayerPrefs::GetInt("mem_ver_app_ins", -1), 18);
}

TEST_F(SDKManagerTest, ANewDayIsSeenOnceAndNeverWhenTheClockGoesBack) {
    EXPECT_TRUE(Start()->flagNewDay);
    EXPECT_TRUE(log->Contains("mysdk: SdkManager new day"));
    EXPECT_TRUE(log->Contains("mysdk: Adjust Helper log retention"));
    // A second launch on the same day: the stored date equals today's, so no new day is reported.
    RestartGame();
    Step(1);
    EXPECT_FALSE(SDKManager::Instance()->flagNewDay);

    // Five minutes past midnight is enough: the calendar date is compared, not a span of 24 hours.
    Clock::SetFixed(LocalMillis(2024, 3, 11, 0, 5));
    RestartGame();
    Step(1);
    EXPECT_TRUE(SDKManager::Instance()->flagNewDay);

    Clock::SetFixed(LocalMillis(2024, 3, 8));
    RestartGame();
    Step(1);
    EXPECT_FALSE(SDKManager::Instance()->flagNewDay);
    // Had the launch on 8 March overwritten the stored date, the 11th would now look new. It stays
    // false because the 11th is still what is stored.
    Clock::SetFixed(LocalMillis(2024, 3, 11, 23));
    RestartGame();
    Step(1);
    EXPECT_FALSE(SDKManager::Instance()->flagNewDay);  // the stored day is not passed yet
    // Month and day are both lower than the stored 11 March, so this passes if the year is
    // compared first and not each field alone.
    Clock::SetFixed(LocalMillis(2025, 1, 2));
    RestartGame();
    Step(1);
    EXPECT_TRUE(SDKManager::Instance()->flagNewDay);
    EXPECT_EQ(PlayerPrefs::GetInt("mem_year_4new", 0), 2025);
    // The month is stored counting from 1, so January is 1 and not the 0 of std::tm.
    EXPECT_EQ(PlayerPrefs::GetInt("mem_month_4new", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("mem_day_4new", 0), 2);
}

TEST_F(SDKManagerTest, WithoutNetworkARunIsRefusedFromTheSecondLaunchOrLevelFive) {
    struct Case {
        const char* name;
        bool offline;
        int launches;
        int level;
        bool allowed;
    };
    // The offline rows change one condition at a time: level 5 is refused at launch 1, and launch
    // 2 is refused at level 1.
    const Case cases[] = {
        {"online", false, 9, 20, true},
        {"first launch, low level", true, 1, 1, true},
        {"first launch, level 5", true, 1, 5, false},
        {"second launch", true, 2, 1, false},
    };
    SDKManager* sdk = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceNetwork::SetOffline(c.offline);
        // The counter is overwritten in the running game, so checkConnection must read it when
        // called and not keep the value from start-up.
        PlayerPrefs::SetInt("mem_gl_count_play", c.launches);
        GameRes::SetLevel(c.level);
        // Hides what an earlier row may have opened. The handle is still null until the first
        // refusal, as the popup is made on demand.
        if (GameObject* popup = sdk->PopupLoseConnection.get()) popup->SetActive(false);
        EXPECT_EQ(sdk->checkConnection("", ""), c.allowed);
        GameObject* popup = sdk->PopupLoseConnection.get();
        // A popup that was never made counts as not shown, which is what the allowed rows before
        // the first refusal need.
        EXPECT_EQ(popup && popup->activeSelf(), !c.allowed);
    }
}

TEST_F(SDKManagerTest, TheNoConnectionPopupFallsBackToItsTextsAndCloses) {
    SDKManager* sdk = Start();
    DeviceNetwork::SetOffline(true);
    PlayerPrefs::SetInt("mem_gl_count_play", 3);
    EXPECT_FALSE(sdk->checkConnection("", "short"));
    GameObject* popup = sdk->PopupLoseConnection.get();
    ASSERT_NE(popup, nullptr);
    // The new popup must hang under the same parent as the first-ads overlay, or the path used
    // below would not find it.
    EXPECT_EQ(popup->transform()->parent(), sdk->PopupShowFirstAds.get()->transform()->parent());
    auto* ctr = popup->GetComponent<PopupNoConnectionCtr>();
    EXPECT_EQ(ctr->txtTitle->text, PopupNoConnectionCtr::kDefaultTitle);
    EXPECT_EQ(ctr->txtMsg->text, PopupNoConnectionCtr::kDefaultMessage);
    // Length is counted in characters: these 8 take 24 bytes in UTF-8 and the 5 below take 15. The
    // limit lies somewhere between 5 and 8.
    sdk->showPopupNotConnection("No network here", "网络不可用请稍后");  // 8 characters: kept
    EXPECT_EQ(ctr->txtTitle->text, "No network here");
    EXPECT_EQ(ctr->txtMsg->text, "网络不可用请稍后");
    sdk->showPopupNotConnection("", "网络不可用");  // 5 characters: replaced
    EXPECT_EQ(ctr->txtMsg->text, PopupNoConnectionCtr::kDefaultMessage);
    EXPECT_EQ(GameObject::Find("SDKManager/CanvasService/PopupNotConnection"), popup);
    GameObject::Find("SDKManager/CanvasService/PopupNotConnection/Panel/BtnClose")
        ->GetComponent<Button>()
        ->onClick.Invoke();
    EXPECT_FALSE(popup->activeSelf());
    // Closing hides the popup without destroying it, so the next showing reuses the object.
    sdk->showPopupNotConnection("", "");
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(sdk->PopupLoseConnection.get(), popup);  // made once
}

TEST_F(SDKManagerTest, DoShowFirstHidesTheWaitOverlayAndRestoresTime) {
    SDKManager* sdk = Start();
    GameObject* overlay = sdk->PopupShowFirstAds.get();
    ASSERT_NE(overlay, nullptr);
    // Runs with the overlay shown and already hidden, since time must be restored in both cases.
    for (bool shown : {true, false}) {
        overlay->SetActive(shown);
        // Leaves the game as a pending ad would, with time stopped and the flag raised, so that
        // the values checked below must come from doShowFirst.
        Time::SetTimeScale(0);
        sdk->flagTimeScale = 5;
        EXPECT_FALSE(sdk->doShowFirst(true, true));
        EXPECT_FALSE(overlay->activeSelf());
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(sdk->flagTimeScale, 0);
        EXPECT_TRUE(sdk->isAllowShowFirstOpen);
    }
    sdk->onFirstAdShow();
    Time::SetTimeScale(0);
    EXPECT_FALSE(sdk->doShowFirst(false, false));
    EXPECT_EQ(Time::timeScale(), 0.0f);  // after the first app-open ad nothing is touched
    // The check above needs time stopped; the scale is static, so it is put back for whatever runs
    // next.
    Time::SetTimeScale(1);
}

TEST_F(SDKManagerTest, TheWaitForAnInterstitialEndsAfterNinetyFrames) {
    SDKManager* sdk = Start();
    GameObject* overlay = sdk->PopupShowFirstAds.get();
    sdk->showWaitShowFull();
    overlay->SetActive(true);  // a screen shows it while the ad is pending
    // The boundary is tested from both sides: still waiting after 89 frames, over after one more.
    Step(89);
    EXPECT_TRUE(overlay->activeSelf());
    Step(1);
    EXPECT_FALSE(overlay->activeSelf());
    sdk->showWaitShowFull();
    overlay->SetActive(true);
    // No frame is stepped in this second wait, so it is the pause, not the frame count, that ends
    // it.
    sdk->OnApplicationPause(true);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(sdk->isShowWaitShowfull, 0);
}

TEST_F(SDKManagerTest, LeavingTheAppEndsTheWaitForAnInterstitial) {
    SDKManager* sdk = Start();
    sdk->showWaitShowFull();
    // The window minimised or left: the engine tells every component, the service layer among them.
    engine->ApplicationPause(true);
    EXPECT_EQ(sdk->isShowWaitShowfull, 0);
    EXPECT_TRUE(log->Contains("mysdk: OnApplicationPause paused=true"));
    engine->ApplicationPause(false);
    EXPECT_TRUE(log->Contains("mysdk: OnApplicationPause paused=false"));
}

TEST_F(SDKManagerTest, TheFinishLoadingEventClosesTheFirstOpenWindow) {
    int raised = 0;
    // The listener is added before Start because the event is raised while the game comes up; one
    // added afterwards would miss it.
    SDKManager::CBFinishloadDing.AddListener([&] { ++raised; });
    SDKManager* sdk = Start();
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(sdk->isAllowShowFirstOpen);
    EXPECT_GE(sdk->tcheckFirstShow, 1000.0f);  // no app-open ad on a first launch
}

TEST_F(SDKManagerTest, DeviceIdentity) {
    PlayerPrefs::SetString("key_ads_identify", "00000000-0000-0000-0000-000000000000");
    PlayerPrefs::SetString("mem_languageCode", "");
    // Stored before Start, as the helper takes its codes from PlayerPrefs while starting.
    PlayerPrefs::SetString("mem_countryCode", "de");
    Start();
    GameHelper* helper = GameHelper::Instance();
    EXPECT_EQ(helper->AdsIdentify, "");
    EXPECT_EQ(helper->languageCode, "default");
    EXPECT_EQ(helper->countryCode, "de");
    EXPECT_FALSE(helper->deviceid.empty());
    EXPECT_TRUE(helper->isAlowShowOpen);
    EXPECT_FALSE(helper->deviceIsRooted());
    helper->Vibrate(Type_vibreate::Vib_Light);
}

TEST_F(SDKManagerTest, TheBlockedRegionStopsTheGameAfterThirtySeconds) {
    PlayerPrefs::SetString("mem_countryCode", "cn");
    Start();
    // 29 seconds of frames stay short of the limit of 30, and two more bring the total to 31.
    Step(60 * 29);
    EXPECT_FALSE(Application::isQuitting());
    Step(60 * 2);
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(SDKManagerTest, TheDispatcherRunsActionsFromOtherThreadsInOrderAndChainsInTheSameFrame) {
    Start();
    std::vector<int> order;
    // The actions are only queued here. They run on the main thread during Step, so order needs no
    // lock.
    std::thread other([&] {
        for (int i = 0; i < 50; ++i) MainThreadDispatcher::Enqueue([&order, i] { order.push_back(i); });
    });
    // Joining first puts all 50 actions in the queue ahead of the nested one, which makes the
    // expected order certain.
    other.join();
    // The inner action is queued while the outer one runs. A dispatcher that worked through a
    // snapshot of its queue would leave 99 for the next frame.
    MainThreadDispatcher::Enqueue([&] { MainThreadDispatcher::Enqueue([&] { order.push_back(99); }); });
    Step(1);
    ASSERT_EQ(order.size(), 51u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(order.back(), 99);
}

TEST_F(SDKManagerTest, ScreenShapeAndTime) {
    // Width over height is 0.75 here and about 0.56 below; the shape of the screen decides the
    // answer.
    Screen::SetResolution(1536, 2048);
    EXPECT_TRUE(SdkUtil::isiPad());
    Screen::SetResolution(1080, 1920);
    EXPECT_FALSE(SdkUtil::isiPad());
    EXPECT_EQ(SdkUtil::systemCurrentMiliseconds(), Clock::NowMillis());
    EXPECT_EQ(SdkUtil::TodayKey(), 20240310);
    // LocalMillis gives milliseconds and the helper takes seconds, hence the division by 1000.
    std::tm a = SdkUtil::DateTimeFromTimeStamp(LocalMillis(2023, 12, 30) / 1000);
    std::tm b = SdkUtil::DateTimeFromTimeStamp(LocalMillis(2024, 1, 2) / 1000);
    // Counting from 0, 30 December is day 363 and 2 January is day 1, so 1 + 365 - 363 = 3 days.
    EXPECT_EQ(SdkUtil::SubDay(a, b), 1 + 365 - 363);  // day-of-year arithmetic, as the layer counts it
}

TEST_F(SDKManagerTest, TheInstallDayIsTheDayOfTheYearCountedFromOnePlus365PerYear) {
    Start();
    // 10 March 2024 is day 70 of its year (31 + 29 + 10).
    EXPECT_EQ(PlayerPrefs::GetInt("update_day_install", -1), 70 + 365 * 2024);
}

}  // namespace
