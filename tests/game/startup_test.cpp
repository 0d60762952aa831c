/*
 * Runs the app's startup without a window and checks which SDK calls it makes, when the finish
 * event comes and how the splash bar fills. RunStartup registers the start and game scenes,
 * listens for the event, loads scene 0 and steps a given number of frames; what it saw comes back
 * as a StartupTrace. The bar test builds the game scene directly instead, because it needs the
 * popup while it is still running. Anything that changes the SDK's behaviour has to be configured
 * before the run begins.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/SplashLoadingCtr.h"
#include "game/StartManager.h"
#include "publisher/DesktopSdk.h"
#include "services/SDKManager.h"
#include "services/ServiceLayerObjects.h"
#include "tests/support/ServiceLayerFixture.h"

namespace {

// The -1 values mean that the event did not come. If it came more than once, the frame and scene
// are those of the last time, and finishCount shows it.
struct StartupTrace {
    long long finishFrame = -1;
    int finishCount = 0;
    int sceneAtFinish = -1;
    std::vector<std::string> calls;
    std::vector<std::string> events;
};

bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Gives v.size() when s is absent, so a missing later call would still pass an order check. That
// is why the test asserts with Has before it compares positions.
size_t IndexOf(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<size_t>(std::find(v.begin(), v.end(), s) - v.begin());
}

class StartupTest : public ServiceLayerTest {
protected:
    // The app's two scenes, as the content builders put them together.
    StartupTrace RunStartup(bool showSplash, int frames) {
        StartupTrace trace;
        engine = std::make_unique<Engine>();
        SceneManager::RegisterScene(0, "Start", [](Scene& s) { BuildStartSceneObjects(s); });
        SceneManager::RegisterScene(1, "Game", [showSplash](Scene& s) {
            RegisterSplashLoadingPopup();
            BuildServiceLayerObjects(s, ServiceLayerOptions{.showSplash = showSplash});
        });
        // The listener is added before the first scene loads, so an event on an early frame is
        // counted too.
        SDKManager::CBFinishloadDing.AddListener([&trace] {
            ++trace.finishCount;
            trace.finishFrame = Time::frameCount();
            if (Scene* s = SceneManager::GetActiveScene()) trace.sceneAtFinish = s->buildIndex();
        });
        SceneManager::LoadSceneNow(0);
        Step(frames);
        // Both logs are copied after the last step, so the trace keeps them when the process state
        // is reset for another run.
        trace.calls = DesktopSdkCallLog();
        trace.events = AnalyticsEventLog();
        return trace;
    }
};

TEST_F(StartupTest, InitHidesTheBannerLoadsTheGameSceneAndFinishesTheSplash) {
    StartupTrace t = RunStartup(true, 600);

    ASSERT_TRUE(log->Contains("onInitSuccess"));
    EXPECT_TRUE(log->Contains("init ----- 02"));
    EXPECT_TRUE(log->Contains("[MirraSDKManager] ShowOrHideBanner : False"));
    EXPECT_TRUE(log->Contains("[MirraSDKManager] ShowOrHideBanner : True"));
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);

    // init, then the banner hidden by the init callback, then shown when the splash ends.
    ASSERT_TRUE(Has(t.calls, "init"));
    ASSERT_TRUE(Has(t.calls, "hideBannerAd"));
    ASSERT_TRUE(Has(t.calls, "showBannerAd(0)"));
    EXPECT_LT(IndexOf(t.calls, "init"), IndexOf(t.calls, "hideBannerAd"));
    EXPECT_LT(IndexOf(t.calls, "hideBannerAd"), IndexOf(t.calls, "showBannerAd(0)"));

    EXPECT_EQ(t.finishCount, 1);
    EXPECT_EQ(t.sceneAtFinish, 1);
    EXPECT_TRUE(Has(t.events, "Login"));
    // The splash lasts 5 s of game time after the game scene started, so it ends after frame 300.
    EXPECT_GT(t.finishFrame, 300);
    EXPECT_EQ(GameObject::Find("SDKManager/CanvasService/CanvasLoading/PopupSplashLoading"), nullptr);
    for (const LogLine& line : log->lines) EXPECT_NE(line.type, LogType::Error) << line.text;
}

TEST_F(StartupTest, WithoutTheSplashTheEventIsRaisedOnTheGameScenesFirstFrame) {
    StartupTrace t = RunStartup(false, 120);
    EXPECT_EQ(t.finishCount, 1);
    EXPECT_EQ(t.sceneAtFinish, 1);
    // With the splash the event comes after frame 300; a limit of 60 shows that no such wait took
    // place.
    EXPECT_LT(t.finishFrame, 60);
}

TEST_F(StartupTest, TheSplashBarReachesNinetyPercentAtSixtyPercentOfItsTime) {
    engine = std::make_unique<Engine>();
    SceneManager::RegisterScene(0, "Game", [](Scene& s) {
        RegisterSplashLoadingPopup();
        BuildServiceLayerObjects(s);
    });
    SceneManager::LoadSceneNow(0);
    Step(1);
    auto* splash = GameObject::Find("SDKManager/CanvasService/CanvasLoading/PopupSplashLoading");
    ASSERT_NE(splash, nullptr);
    auto* ctr = splash->GetComponent<SplashLoadingCtr>();
    ASSERT_NE(ctr, nullptr);
    EXPECT_FLOAT_EQ(ctr->toTimeWait, 5.0f);
    EXPECT_FLOAT_EQ(ctr->minWait, 3.0f);
    EXPECT_FLOAT_EQ(ctr->timestep1, 3.0f);
    EXPECT_FLOAT_EQ(ctr->timestep2, 2.0f);
    EXPECT_FALSE(SDKManager::Instance()->isAllowShowFirstOpen);
    // The fill has two straight parts: up to 0.9 over the first 3 s, then the last 0.1 over the
    // remaining 2 s. So 1.5 s gives 0.9 * 1.5 / 3 = 0.45, and 4 s gives 0.9 + 0.1 * 1 / 2 = 0.95.
    EXPECT_NEAR(ctr->FillAt(3.0f), 0.9f, 1e-5);
    EXPECT_NEAR(ctr->FillAt(4.0f), 0.95f, 1e-5);
    EXPECT_NEAR(ctr->FillAt(1.5f), 0.45f, 1e-5);

    // Stepping stops at the first frame on which timeRun has reached 3, which may be slightly past
    // it, hence the wider tolerance on the bar.
    StepUntil([&] { return ctr->timeRun >= 3.0f; });
    EXPECT_NEAR(ctr->imgFill->fillAmount(), 0.9f, 0.01f);
    // The cast cuts the fraction off, so a fill of 0.899 reads 89%. The text is therefore compared
    // with the actual fill and not with a fixed 90%.
    EXPECT_EQ(ctr->txtFill->text, std::to_string(static_cast<int>(ctr->imgFill->fillAmount() * 100)) + "%");
}

TEST_F(StartupTest, AStartupRunsTheSameFrameByFrame) {
    StartupTrace first = RunStartup(true, 420);
    // The second run has to start from the same state as the first: the engine goes first, then
    // the process-wide state, and then the SDK is configured again.
    engine.reset();
    ResetProcessState();
    ConfigureDesktopSdk({});
    StartupTrace second = RunStartup(true, 420);
    EXPECT_EQ(first.finishFrame, second.finishFrame);
    EXPECT_EQ(first.calls, second.calls);
}

TEST_F(StartupTest, AFailedInitStillLoadsTheGame) {
    TempDir assets;
    std::filesystem::create_directories(assets.path() + "/sdk");
    std::FILE* f = std::fopen((assets.path() + "/sdk/ad_config.json").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("{\"initFails\": true}", f);
    // Closing the file flushes it, so the text is on disk before the asset roots are switched and
    // the SDK is configured.
    std::fclose(f);
    Resources::SetRoots({Resources::DefaultAssetsDir(), assets.path()});
    ConfigureDesktopSdk({});
    StartupTrace t = RunStartup(false, 120);
    EXPECT_TRUE(log->Contains("onInitFail"));
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_EQ(t.finishCount, 1);
}

}  // namespace
