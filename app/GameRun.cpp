#include "app/GameRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/PhysicsRecorder.h"
#include "app/Report.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "autoplay/GameStateHash.h"
#include "autoplay/RunDriver.h"
#include "autoplay/SideGames.h"
#include "content/Scenes.h"
#include "data/GameRes.h"
#include "data/PrefsKeys.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateHash.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/level/LoadMap.h"
#include "net/ApiManager.h"
#include "net/LogEventApi.h"
#include "net/ranking/LeaderboardSync.h"
#include "publisher/DesktopSdkConfig.h"
#include "server/HttpServer.h"
#include "ui/menu/UIController.h"
#ifdef NOTEDASH_HAVE_RENDER
#include "app/desktop/DesktopModule.h"
#include "engine/gui/Screen.h"
#include "render/Window.h"
#endif

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

bool LevelFailed() {
    LoadMap* lm = LoadMap::Instance();
    return lm && lm->countLoadmap > 0 && !lm->lastBuildOk();
}

bool PrepareDataDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Debug::LogError(fmt::format("Cannot create the data folder '{}': {}", dir, ec.message()));
        return false;
    }
    std::filesystem::create_directories(dir + "/caches", ec);
    return true;
}

}  // namespace

int RunGame(const Options& options) {
    Options o = options;
    bool headless = o.headless;
    if (!headless && !HasDisplay()) {
        Debug::Log("notedash: no display found (DISPLAY is not set); running headless");
        headless = true;
    }
#ifdef NOTEDASH_HAVE_RENDER
    // The window's libraries are opened only for a window.
    const DesktopModule* desktop = headless ? nullptr : LoadDesktopModule();
    if (!headless && !desktop) {
        Debug::Log("notedash: the window front-end did not load; running headless");
        headless = true;
    }
#else
    if (!headless) {
        Debug::Log("notedash: this build has no window front-end yet; running headless");
        headless = true;
    }
#endif
    // A player who asked for a window but got none still sees a level played: the built-in
    // player plays the current level to its end and the report is printed.
    if (headless && !o.headless) {
        if (o.report.empty()) o.report = "-";
        if (o.script.empty() && o.frames < 0) {
            o.autoplay = true;
            o.untilEnd = true;
        }
    }
    Application::SetHeadless(headless);
    // A report on stdout stays machine-readable: the log goes to stderr only for warnings.
    if (o.report == "-") Debug::SetStderrLevel(LogType::Warning);
    if (!o.logFile.empty() && !Debug::OpenFile(o.logFile))
        Debug::LogError(fmt::format("Cannot write the log file '{}'", o.logFile));
    const bool freshSeed = DrawsFreshSeed(o, headless);
    const uint64_t seed = ChooseSeed(o, headless, freshSeed ? FreshSeed() : 1);
    if (freshSeed) {
        // Told once, so that this evening can be replayed with --seed.
        Debug::Log(fmt::format("seed {}", seed));
        if (o.report == "-") std::fprintf(stderr, "seed %llu\n", static_cast<unsigned long long>(seed));
    }

    std::string dataDir = o.dataDir.empty() ? Application::DefaultDataPath() : o.dataDir;
    // Absolute, because file addresses (the promotion icons) are made from it.
    {
        std::error_code ec;
        std::filesystem::path abs = std::filesystem::absolute(dataDir, ec);
        if (!ec) dataDir = abs.lexically_normal().string();
    }
    Application::SetPersistentDataPath(dataDir);
    // The store is asked for even when the folder failed, so that it records why progress is not kept.
    PrepareDataDir(dataDir);
    if (!PlayerPrefs::Open(dataDir + "/prefs.sqlite"))
        Debug::LogError("The settings store could not be opened; progress of this run will not be kept");

    std::vector<std::string> roots{Resources::DefaultAssetsDir()};
    if (!o.assetsDir.empty()) roots.push_back(o.assetsDir);
    Resources::SetRoots(roots);

    // The leaderboard: --server, else a stored address, else (in a window) the built-in server on a
    // loopback port with its own database here. Headless runs without --server have none, so
    // their runs stay the same whatever a server says.
    std::shared_ptr<void> embedded;
    std::string serverUrl = o.server.empty()
                                ? PlayerPrefs::GetString(PrefKeys::kServerUrl.name, PrefKeys::kServerUrl.def)
                                : o.server;
#ifdef NOTEDASH_HAVE_RENDER
    if (serverUrl.empty() && !headless) {
        server::ServerConfig sc;
        sc.store = "sqlite:" + dataDir + "/leaderboard.db";
        sc.threads = 4;
        sc.keepAliveSeconds = 1;  // quitting waits for idle connections
        sc.rivals = o.noRivals ? 0 : sc.rivals;
        sc.log = [](const std::string& line) { Debug::Log("leaderboard: " + line); };
        std::string error;
        // It runs in the front-end's module, with the window.
        if (void* board = desktop->startServer(sc, error)) {
            embedded = std::shared_ptr<void>(board, desktop->stopServer);
            serverUrl = desktop->serverUrl(board);
        } else {
            Debug::LogError("The built-in leaderboard server did not start: " + error);
        }
    }
#endif
    ApiManager::SetServerUrl(serverUrl);
    LogEventApi::Install();

    DesktopSdkOptions sdk;
    sdk.adsFill = o.adsFill;
    sdk.adReward = o.adReward;
    sdk.offline = o.offline;
    sdk.engineSide = o.engineSdk;
    ConfigureDesktopSdk(sdk);
    const SideGameDef* side = o.side.empty() ? nullptr : SideGames::Find(o.side);
    // With a side game the built-in player plays that game, not the level.
    Content::SetSceneOptions({.showSplash = !o.noSplash,
                              .autoplay = o.autoplay && !side,
                              .autoplaySeed = seed,
                              .autoplayNovice = o.skill == 0,
                              .devMenu = o.dev});
    // The command line's choice of level and character is stored like a player's own progress.
    if (o.level) (o.troll ? GameRes::SetLevelTroll(*o.level) : GameRes::SetLevel(*o.level));
    if (o.woman) GameRes::SetIsMan(0);
    if (o.gold) GameRes::SetGold(*o.gold);

    RunReport report;
    report.seed = seed;
    report.level = o.troll ? GameRes::LevelTroll() : GameRes::Level();
    report.mode = side ? side->name : o.troll ? "troll" : "normal";
    auto wallStart = std::chrono::steady_clock::now();
    int exitCode = 0;
    auto scriptPlayer = std::make_shared<Handle<ScriptPlayer>>();
    {
        Engine engine(EngineOptions{.fixedDeltaTime = 0.02f, .seed = seed});
#ifdef NOTEDASH_HAVE_RENDER
        // Scene builders lay the interface out against the window's size from the start.
        if (!headless) Screen::SetResolution(o.windowWidth, o.windowHeight);
#endif
        if (o.safeTop > 0 || o.safeBottom > 0)
            Screen::SetSafeAreaInsets(static_cast<float>(o.safeTop), static_cast<float>(o.safeBottom));
        Content::RegisterScenes();
        if (o.troll) {
            // The game manager starts in normal mode; switch it before its first build.
            SceneManager::AddSceneLoadedListener([](Scene& s) {
                if (s.buildIndex() != Content::kGameScene) return;
                if (GameManager* gm = GameManager::Instance()) gm->isTrollMode = true;
            });
        }
        if (o.scriptData) {
            // --script: one player for the whole run, from the game scene's first load on.
            SceneManager::AddSceneLoadedListener([scriptPlayer, script = o.scriptData](Scene& s) {
                if (s.buildIndex() != Content::kGameScene || *scriptPlayer) return;
                GameObject* go = GameObject::Create("ScriptPlayer");
                auto* player = go->AddComponent<ScriptPlayer>();
                *scriptPlayer = Handle<ScriptPlayer>(player);
                player->script = *script;
#ifdef NOTEDASH_HAVE_RENDER
                if (!Application::isHeadless()) {
                    player->screenshot = [](const std::string& file) {
                        LoadDesktopModule()->requestScreenshot(file);
                        return true;
                    };
                }
#endif
                DontDestroyOnLoad(go);
            });
        }
        if (side) {
            // One driver for the whole run: it opens the game from the menu of the first level.
            auto added = std::make_shared<bool>(false);
            SceneManager::AddSceneLoadedListener([added, side, autoplay = o.autoplay, seed](Scene& s) {
                if (s.buildIndex() != Content::kGameScene || *added) return;
                *added = true;
                GameObject* go = GameObject::Create("SideGameDriver");
                auto* driver = go->AddComponent<SideGameDriver>();
                driver->game = side;
                driver->autoplay = autoplay;
                driver->seed = seed;
                DontDestroyOnLoad(go);
            });
        }
        if (!o.dumpPhysics.empty()) {
            auto added = std::make_shared<bool>(false);
            SceneManager::AddSceneLoadedListener([added, file = o.dumpPhysics](Scene& s) {
                if (s.buildIndex() != Content::kGameScene || *added) return;
                *added = true;
                GameObject* go = GameObject::Create("PhysicsRecorder");
                go->AddComponent<PhysicsRecorder>()->file = file;
                DontDestroyOnLoad(go);
            });
        }
        if (!serverUrl.empty()) {
            // The results panel ranks on the global list, so it is fetched once the game is up.
            SceneManager::AddSceneLoadedListener([](Scene& s) {
                if (s.buildIndex() == Content::kGameScene) LeaderboardSync::FetchGlobal();
            });
        }
        SceneManager::LoadSceneNow(Content::kStartScene);

        bool windowed = false;
#ifdef NOTEDASH_HAVE_RENDER
        if (!headless) {
            WindowOptions w;
            w.width = o.windowWidth;
            w.height = o.windowHeight;
            w.frames = o.frames;
            w.screenshot = o.screenshot;
            w.onBack = [] {
                UIController* ui = UIController::Instance();
                return ui && ui->OnBack();
            };
            // A counted run is reproducible: every frame is 1/60 s whatever the machine's speed.
            w.fixedStep = o.frames > 0 || o.scriptData;
            WindowRun run = desktop->runWindowed(engine, w);
            windowed = run != WindowRun::NoWindow;
            if (run == WindowRun::ScreenshotFailed) exitCode = 1;
            if (!windowed) Application::SetHeadless(true);
        }
#endif
        if (!windowed) {
            if (!o.screenshot.empty())
                Debug::LogWarning(
                    "notedash: --screenshot needs a window (a display, or xvfb-run); no screenshot taken");
            // Without a frame limit a headless run stops after ten simulated minutes.
            int limit = o.frames > 0 ? o.frames : 60 * 600;
            for (int i = 0; i < limit && !Application::isQuitting(); ++i) {
                engine.Frame();
                if (o.untilEnd) {
                    if (side) {
                        if (side->ended()) break;
                        continue;
                    }
                    RunState run = RunDriver::Read();
                    // A level that did not build is never played: its end is now.
                    if (run.resultsShown || !run.buildOk) break;
                }
            }
        }

        // The session is over: the player leaves the game (the return reminders are planned now).
        Application::SetFocus(false);
        report.frames = engine.framesRun();
        report.simulatedSeconds = Time::unscaledTimeAsDouble();
        if (Scene* s = SceneManager::GetActiveScene()) report.scene = s->name();
        RunState run = RunDriver::Read();
        report.result = run.ended ? (run.won ? "win" : "lose") : "none";
        report.statusName = run.statusName;
        report.statusIndex = run.statusIndex;
        report.money = run.moneyAtFinishLine >= 0 ? run.moneyAtFinishLine : run.moneyEarned;
        report.finishCube = run.finishCube;
        report.ending = run.ending;
        report.banked = run.banked;
        report.gold = GameRes::Gold();
        if (side) {
            SideGameResult played = side->read();
            report.side = RunReport::Side{side->name,    played.opened, played.ended,   played.result,
                                          played.reason, played.banked, played.figures, played.log};
            report.result = played.result;
            report.banked = played.banked;
        }
        report.events = AnalyticsEventLog();
        report.sdkCalls = DesktopSdkCallLog();
        DesktopSdkStatus st = GetDesktopSdkStatus();
        EngineStateHash engineHash = HashEngineState();
        uint64_t gameHash = HashGameState();
        report.stateHash = {
            CombineHashes({engineHash.transforms, engineHash.bodies, engineHash.random, gameHash}),
            engineHash.transforms, engineHash.bodies, engineHash.random, gameHash};
        report.sdk = {st.fill,          st.reward,        st.offline,
                      st.initialized,   st.bannerVisible, st.interstitialsShown,
                      st.rewardedShown, st.rewardsPaid,   st.showFailures};
        if (ScriptPlayer* player = scriptPlayer->get()) {
            report.scripted = true;
            report.scriptFailures = player->failures();
        }
        if (LevelFailed()) report.buildError = LoadMap::Instance()->lastBuildError();
        report.sdk.implementation = st.implementation;
        report.sdk.files = {{"umeng", st.umengFile},
                            {"gameanalytics", st.gameAnalyticsFile},
                            {"tenjin", st.tenjinFile},
                            {"reminders", st.remindersFile}};
        PlayerPrefs::Save();
        report.progressSaved = PlayerPrefs::SavesProgress();
        report.storeProblem = PlayerPrefs::Problem();
        if (!report.progressSaved && report.storeProblem.empty())
            report.storeProblem = "no store file was opened";
    }
    report.wallMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    ShutdownDesktopSdk();
    embedded.reset();
    PlayerPrefs::Close();

    // What went wrong goes to stderr whatever the log level, so scripted checks and players see it.
    if (!report.progressSaved)
        std::fprintf(stderr, "notedash: progress of this run was not saved: %s\n",
                     report.storeProblem.c_str());
    if (!report.buildError.empty()) {
        std::fprintf(stderr, "notedash: level %d did not build: %s\n", report.level,
                     report.buildError.c_str());
        if (o.untilEnd) exitCode = 1;
    }
    if (!report.scriptFailures.empty()) {
        std::fprintf(stderr, "notedash: %zu script step(s) failed:\n", report.scriptFailures.size());
        for (const std::string& f : report.scriptFailures) std::fprintf(stderr, "  %s\n", f.c_str());
        exitCode = 1;
    }
    if (!o.report.empty() && !WriteReport(report, o.report)) return 1;
    return exitCode;
}
