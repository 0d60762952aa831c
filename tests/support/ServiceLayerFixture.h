#pragma once
// A game "installation" for the service and publisher layers: a temp data dir with the real settings
// store, the desktop publisher SDK, a fixed wall clock, and an engine that can be stopped and started
// again like the app, keeping the store.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "publisher/DesktopSdkConfig.h"
#include "tests/support/EngineFixture.h"

class ServiceLayerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Scene 0 holds the service layer (no splash unless asked), plus what `extra` adds.
    void StartGame(std::function<void(Scene&)> extra = nullptr, bool showSplash = false);
    // Ends the "process": engine gone, store flushed and reopened, process-wide state cleared.
    void StopGame();
    void RestartGame(std::function<void(Scene&)> extra = nullptr, bool showSplash = false) {
        StopGame();
        StartGame(std::move(extra), showSplash);
    }
    void Step(int frames = 1) { engine->RunFrames(frames); }
    // Frames until `done` holds (at most `limit`); the number of frames run.
    int StepUntil(const std::function<bool()>& done, int limit = 6000);

    // Desktop SDK with these options (before StartGame).
    void ConfigureSdk(const DesktopSdkOptions& options);

    // Local date-time for the fixed wall clock.
    static int64_t LocalMillis(int year, int month, int day, int hour = 12, int minute = 0);

    // Clears the statics of the service and publisher layers between "processes".
    static void ResetProcessState();

    std::unique_ptr<TempDir> dir;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<MemoryLogSink> log;
    DesktopSdkOptions sdkOptions;
};
