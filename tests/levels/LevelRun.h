#pragma once
// The real game scene, headless, on the real assets and templates, with a temp store: a level is
// set in the store, the scene is built without the splash and (optionally) the built-in player
// plays it.
#include <string>

#include "autoplay/RunDriver.h"
#include "content/Scenes.h"
#include "data/GameRes.h"
#include "engine/core/SceneManager.h"
#include "game/GameManager.h"
#include "game/level/LoadMap.h"
#include "game/player/PlayerController.h"
#include "tests/support/ServiceLayerFixture.h"

class LevelRunTest : public ServiceLayerTest {
protected:
    struct Run {
        int level = 1;
        bool troll = false;
        bool woman = false;
        uint64_t seed = 1;
        bool autoplay = true;
        bool dev = false;  // the developer options (--dev)
    };

    void Boot(const Run& run) {
        GameRes::SetLevel(run.troll ? 1 : run.level);
        GameRes::SetLevelTroll(run.troll ? run.level : 1);
        GameRes::SetIsMan(run.woman ? 0 : 1);
        Content::SetSceneOptions(
            {.showSplash = false, .autoplay = run.autoplay, .autoplaySeed = run.seed, .devMenu = run.dev});
        engine = std::make_unique<Engine>(EngineOptions{.seed = run.seed});
        SceneManager::RegisterScene(0, "Game", Content::BuildGameScene);
        SceneManager::LoadSceneNow(0);
        Step(2);
        if (run.troll) {
            GameManager::Instance()->isTrollMode = true;
            LoadMap::Instance()->Load(GameManager::Instance()->player->isMan, true);
            Step(1);
        }
    }

    // Frames until the level is won or lost (limit: ten simulated minutes); the state at the end.
    RunState PlayToEnd(int limit = 60 * 600) {
        StepUntil([] { return RunDriver::Read().ended; }, limit);
        return RunDriver::Read();
    }

    void TearDown() override {
        ServiceLayerTest::TearDown();
        Content::SetSceneOptions({});
    }
};
