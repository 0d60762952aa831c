#pragma once
// The real game scene with its menu up, headless, for the tests of the hub's screens: ads
// complete on game time, buttons are pressed by path like a player.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/PlayerPrefsBase.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/gui/EventSystem.h"
#include "game/GameManager.h"
#include "publisher/DesktopSdkConfig.h"
#include "publisher/MRXSDKManager.h"
#include "tests/levels/LevelRun.h"
#include "ui/menu/UIController.h"

class MenuSceneTest : public LevelRunTest {
protected:
    void SetUp() override {
        LevelRunTest::SetUp();
        Sdk({});
    }
    void TearDown() override {
        Audio::SetBackend(nullptr);
        LevelRunTest::TearDown();
    }
    // The sounds played from here on, for the tests that listen.
    std::shared_ptr<NullAudioBackend> RecordSounds() {
        auto audio = std::make_shared<NullAudioBackend>();
        Audio::SetBackend(audio);
        return audio;
    }
    // Ads complete on game time, stepped by the frames.
    void Sdk(DesktopSdkOptions o) {
        o.freeRunning = false;
        ConfigureSdk(o);
    }
    void Open(int level = 1, bool dev = false) {
        Boot({.level = level, .autoplay = false, .dev = dev});
        // The start scene's part: the game scene alone does not start the SDK.
        MRXSDKManager::Instance()->InitSDK(nullptr);
        Step(2);
        ui = UIController::Instance();
        ASSERT_NE(ui, nullptr);
    }
    static bool Active(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    // A path under the canvas.
    static bool Click(const std::string& path) { return EventSystem::Click("Canvas/" + path); }
    static int Events(const std::string& name) {
        std::vector<std::string> all = AnalyticsEventLog();
        return static_cast<int>(std::count(all.begin(), all.end(), name));
    }
    static PlayerPrefsBase& Prefs() { return PlayerPrefsBase::Instance(); }
    StateGame State() const { return GameManager::Instance()->GetStateGame(); }

    UIController* ui = nullptr;
};
