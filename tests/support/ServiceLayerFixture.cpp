/*
 * Gives each test its own game installation and takes it down again. SetUp creates a temp
 * directory, opens the settings store in it, fixes the clock, clears process-wide state and
 * configures the desktop SDK; StartGame then creates the engine and loads scene 0. StopGame keeps
 * the directory, the clock and the SDK options, so the next StartGame finds the settings saved
 * before.
 */
#include "tests/support/ServiceLayerFixture.h"

#include "common/EventLogHooks.h"
#include "net/ApiManager.h"
#include "net/LogEventApi.h"
#include "net/ranking/LeaderboardSync.h"
#include "data/GameRes.h"
#include "data/PlayerPrefsBase.h"
#include "engine/android/JavaRuntime.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceNetwork.h"
#include "engine/core/SceneManager.h"
#include "engine/pool/TemplateRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/SplashLoadingCtr.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/MRXNativeInterface.h"
#include "publisher/MRXSDKCallback.h"
#include "services/SDKManager.h"
#include "services/ServiceLayerObjects.h"

// Runs with the store open in SetUp and TearDown but closed in StopGame, so a reset added here
// must work both ways.
void ServiceLayerTest::ResetProcessState() {
    ShutdownDesktopSdk();
    JavaRuntime::Reset();
    MRXNativeInterface::Reset();
    MRXSDKCallback::Clear();
    AnalyticsLog::Clear();
    SDKManager::CBFinishloadDing.RemoveAllListeners();
    SDKManager::isLogRetenrion = false;
    GameRes::OnAddGold.RemoveAllListeners();
    GameRes::timeStartGame = 0;
    GameRes::timeEndGame = 0;
    GameRes::duarationPlayLv = 0;
    EventLogHooks::Reset();
    PlayerPrefsBase::Instance().ResetRangeReports();
    DeviceNetwork::SetOffline(false);
    Time::SetTimeScale(1);
    ApiManager::SetServerUrl("");
    LeaderboardSync::ResetThrottle();
    LogEventApi::Instance().records.clear();
    Application::SetFocus(true);
}

int64_t ServiceLayerTest::LocalMillis(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    // struct tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2. The -1
    // below lets mktime work out daylight saving for that date.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t)) * 1000;
}

void ServiceLayerTest::SetUp() {
    Debug::SetStderrLevel(LogType::Error);
    log = std::make_shared<MemoryLogSink>();
    Debug::AddSink(log);
    dir = std::make_unique<TempDir>();
    Application::SetPersistentDataPath(dir->path());
    Application::SetPlatform("Android");
    Application::SetHeadless(true);
    ASSERT_TRUE(PlayerPrefs::Open(*dir / "prefs.sqlite"));
    Clock::SetFixed(LocalMillis(2024, 3, 10));
    ResetProcessState();
    // Has to follow ResetProcessState, which shuts the SDK down.
    ConfigureDesktopSdk(sdkOptions);
}

void ServiceLayerTest::TearDown() {
    // The engine goes first, while the store and the log are still there for its objects being
    // destroyed.
    engine.reset();
    ResetProcessState();
    PlayerPrefs::Close();
    Clock::UseSystem();
    // The roots are process-wide; a test's own roots would otherwise carry over into the next one.
    Resources::SetRoots({Resources::DefaultAssetsDir()});
    Debug::RemoveSink(log);
    dir.reset();
}

void ServiceLayerTest::ConfigureSdk(const DesktopSdkOptions& options) {
    // Kept so that StopGame can configure the SDK again with the same options.
    sdkOptions = options;
    ConfigureDesktopSdk(options);
}

void ServiceLayerTest::StartGame(std::function<void(Scene&)> extra, bool showSplash) {
    engine = std::make_unique<Engine>();
    SceneManager::RegisterScene(0, "Game", [extra, showSplash](Scene& scene) {
        RegisterSplashLoadingPopup();  // the game's splash, as the scene builder registers it
        BuildServiceLayerObjects(scene, ServiceLayerOptions{.showSplash = showSplash});
        if (extra) extra(scene);
    });
    SceneManager::LoadSceneNow(0);
}

void ServiceLayerTest::StopGame() {
    engine.reset();
    PlayerPrefs::Close();
    ResetProcessState();
    ASSERT_TRUE(PlayerPrefs::Open(*dir / "prefs.sqlite"));
    ConfigureDesktopSdk(sdkOptions);
}

int ServiceLayerTest::StepUntil(const std::function<bool()>& done, int limit) {
    int frames = 0;
    // The condition is tested before each frame, so 0 means it already held. A result equal to the
    // limit is ambiguous: it may have come true on the last frame or not at all, so callers check
    // it again.
    while (frames < limit && !done()) {
        engine->RunFrames(1);
        ++frames;
    }
    return frames;
}
