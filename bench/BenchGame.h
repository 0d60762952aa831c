/*
 * Construction points process-wide state (data path, preferences store, SDK, level, scene options)
 * at a bench folder, then makes the engine, loads scene 0 and runs two frames. Destruction takes
 * down the engine, the SDK and the store in that order and resets the scene options. As all of
 * this is global, two games must not be alive at once.
 */
#pragma once
// The game scene headless on a throwaway store, its first level already built: the benchmarks'
// shared set-up.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "data/GameRes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "publisher/DesktopSdkConfig.h"

class BenchGame {
public:
    // `installation`: a data folder kept between games (a later launch finds its caches); by
    // default a fresh one, removed afterwards.
    explicit BenchGame(int level, bool autoplay = false, uint64_t seed = 1, int gold = -1,
                       std::filesystem::path installation = {})
        : m_keep(!installation.empty()) {
        Debug::SetStderrLevel(LogType::Error);
        // The process id keeps two bench processes apart; games made one after another in one
        // process reuse the same path.
        m_dir = m_keep ? installation
                       : std::filesystem::temp_directory_path() /
                             ("notedash-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        Application::SetPersistentDataPath(m_dir.string());
        Application::SetHeadless(true);
        PlayerPrefs::Open((m_dir / "prefs.sqlite").string());
        ConfigureDesktopSdk({});
        GameRes::SetLevel(level);
        // A negative amount, the default, leaves the stored gold alone, while 0 is written.
        if (gold >= 0) GameRes::SetGold(gold);
        Content::SetSceneOptions({.showSplash = false, .autoplay = autoplay, .autoplaySeed = seed});
        engine = std::make_unique<Engine>(EngineOptions{.seed = seed});
        SceneManager::RegisterScene(0, "Game", Content::BuildGameScene);
        SceneManager::LoadSceneNow(0);
        engine->RunFrames(2);
    }
    ~BenchGame() {
        // The engine goes first, while the SDK and the store its objects may use are still open.
        engine.reset();
        ShutdownDesktopSdk();
        PlayerPrefs::Close();
        std::error_code ec;
        // With an error code, a failed removal does not throw out of the destructor.
        if (!m_keep) std::filesystem::remove_all(m_dir, ec);
        Content::SetSceneOptions({});
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    std::unique_ptr<Engine> engine;

private:
    bool m_keep;
    std::filesystem::path m_dir;
};
