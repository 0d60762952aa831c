/*
 * Checks the sound, music and vibration switches of the settings panel and the AudioManager behind
 * them. A test opens the panel in a game scene, presses buttons by their path, and compares the
 * stored setting, the live flags, the icons and the calls that reached the audio backend. The
 * sound and background music settings store 1 for off, while vibration stores 1 for on. The
 * AudioManager is one shared instance, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/GameRes.h"
#include "data/PlayerPrefsBase.h"
#include "data/PlayerPrefsUtil.h"
#include "engine/gui/EventSystem.h"
#include "publisher/DesktopSdkConfig.h"
#include "publisher/MRXSDKManager.h"
#include "tests/game/GameFixture.h"
#include "ui/settings/AudioManager.h"
#include "ui/settings/SettingsController.h"
#include "ui/settings/SettingsPanel.h"

namespace {

class SettingsAudioTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AudioManager::Instance()->Reset();
        // The level file has to exist before Open starts the game.
        WriteStraightLevel(1, 60);
    }
    void TearDown() override {
        // Reset while the fixture is still up, before the base class takes it down.
        AudioManager::Instance()->Reset();
        GameTest::TearDown();
    }

    // The game scene plus an event system and the settings panel under the canvas.
    void Open() {
        StartGame([this](Scene&) {
            BuildGameObjects();
            GameObject::Create("EventSystem")->AddComponent<EventSystem>();
            settings = Screens::BuildSettingsPanel(ui->transform);
        });
        Step(2);
        settings->gameObject->SetActive(true);
        // Drops the sounds made while the scene started, so tests count only what their own
        // presses cause.
        audio->Clear();
    }
    // Gives back whether the click reached a button, which the tests assert so that a wrong path
    // cannot pass unnoticed.
    static bool Press(const std::string& button) {
        return EventSystem::Click("Canvas/PanelSettings/" + button);
    }
    static bool Lit(const std::string& button) {
        // Null when the icon is hidden, which is read as "not lit".
        GameObject* on = GameObject::Find("Canvas/PanelSettings/" + button + "/On");
        // Found through the panel: GameObject::Find skips hidden objects.
        Transform* off = GameObject::Find("Canvas/PanelSettings")->transform()->Find(button + "/Off");
        // Exactly one of the two icons may be active: both on or both off fails here, whatever the
        // caller expects.
        EXPECT_TRUE(off && off->gameObject->activeSelf() != (on && on->activeSelf()))
            << button << ": one icon shows the state";
        return on && on->activeSelf();
    }
    // The default of 1 means that vibration is on as long as nothing has been stored.
    static int Vibrate() { return PlayerPrefsBase::Instance().getInt("key_config_vibrate", 1); }

    SettingsController* settings = nullptr;
};

TEST_F(SettingsAudioTest, SoundOffSilencesEffectsAndMusic) {
    Open();
    EXPECT_TRUE(Lit("BtnSound"));
    ASSERT_TRUE(Press("BtnSound"));
    EXPECT_EQ(PlayerPrefsUtil::MusicSetting(), 1);
    EXPECT_FALSE(gm->m_IsTurnOnAudio);
    EXPECT_FALSE(Lit("BtnSound"));
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "Button"), 1u);  // played before the switch flips
    EXPECT_EQ(audio->Count(AudioOp::StopMusic), 1u);

    audio->Clear();
    // Calls made directly on the manager, without the panel, must be silent too.
    AudioManager* am = AudioManager::Instance();
    am->PlayOneShot("CoinsAdd", 1);
    am->PlayMusic("BgGarden2", 1, true);
    am->Resume();
    ASSERT_TRUE(Press("BtnBgMusic"));  // off
    ASSERT_TRUE(Press("BtnBgMusic"));  // on again: still silent
    EXPECT_EQ(audio->Count(AudioOp::OneShot), 0u);
    EXPECT_EQ(audio->Count(AudioOp::StartMusic), 0u);
    EXPECT_EQ(audio->Count(AudioOp::ResumeMusic), 0u);
    // The music switch is stored as on again even though the sound switch keeps it from being
    // heard.
    EXPECT_EQ(PlayerPrefsUtil::BgMusicSetting(), 0);
}

TEST_F(SettingsAudioTest, SoundBackOnStartsTheMenuTuneBelowTheMusicLevel) {
    struct Case {
        int level;
        int xmas;
        int bgOff;
        const char* tune;  // null: nothing starts
    };
    Open();
    // Level 998 still gets the menu tune and 999 no longer does. The holiday setting picks another
    // tune, and the last case expects the tune although the background music setting is off.
    for (Case c : {Case{998, 0, 0, "NightOnTheTown"}, Case{999, 0, 0, nullptr}, Case{5, 1, 0, "JingleBells"},
                   Case{5, 0, 1, "NightOnTheTown"}}) {
        GameRes::SetLevel(c.level);
        PlayerPrefsUtil::SetIsXMasMusic(c.xmas);
        PlayerPrefsUtil::SetBgMusicSetting(c.bgOff);
        // Each pass ends with the sound on, also the one that leaves early, so the first press
        // here always turns it off.
        ASSERT_TRUE(Press("BtnSound"));  // off
        // Forgets what the switch to off caused, so only starts from the second press are counted.
        audio->Clear();
        ASSERT_TRUE(Press("BtnSound"));  // on
        EXPECT_TRUE(gm->m_IsTurnOnAudio);
        auto starts = audio->Calls(AudioOp::StartMusic);
        if (!c.tune) {
            EXPECT_TRUE(starts.empty()) << c.level;
            continue;
        }
        ASSERT_EQ(starts.size(), 1u) << c.level;
        EXPECT_EQ(starts[0].clip, c.tune);
        EXPECT_TRUE(starts[0].loop);
        EXPECT_FLOAT_EQ(starts[0].volume, 1);
    }
}

TEST_F(SettingsAudioTest, BackgroundMusicSwitchStopsAndRestarts) {
    Open();
    EXPECT_TRUE(Lit("BtnBgMusic"));
    ASSERT_TRUE(Press("BtnBgMusic"));
    EXPECT_EQ(PlayerPrefsUtil::BgMusicSetting(), 1);
    EXPECT_FALSE(settings->isTurnBgMusic);
    EXPECT_FALSE(Lit("BtnBgMusic"));
    // Turning the music off stops it once and starts nothing in its place.
    EXPECT_EQ(audio->Count(AudioOp::StopMusic), 1u);
    EXPECT_EQ(audio->Count(AudioOp::StartMusic), 0u);

    ASSERT_TRUE(Press("BtnBgMusic"));
    EXPECT_EQ(PlayerPrefsUtil::BgMusicSetting(), 0);
    EXPECT_TRUE(Lit("BtnBgMusic"));
    EXPECT_EQ(audio->musicClip(), "NightOnTheTown");
    EXPECT_TRUE(AudioManager::Instance()->isPlayMusic);
}

TEST_F(SettingsAudioTest, VibrationIsStoredAsOneWhenOn) {
    Open();
    EXPECT_TRUE(settings->isTurnVibrationOn);  // on by default
    EXPECT_TRUE(Lit("BtnVibration"));
    ASSERT_TRUE(Press("BtnVibration"));
    EXPECT_EQ(Vibrate(), 0);
    EXPECT_FALSE(Lit("BtnVibration"));
    ASSERT_TRUE(Press("BtnVibration"));
    EXPECT_EQ(Vibrate(), 1);
    EXPECT_TRUE(Lit("BtnVibration"));
    // Each of the two presses plays the button sound, whichever way the switch goes.
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "Button"), 2u);
}

TEST_F(SettingsAudioTest, SwitchesSurviveAStoreReopen) {
    Open();
    for (const char* b : {"BtnSound", "BtnBgMusic", "BtnVibration"}) ASSERT_TRUE(Press(b)) << b;
    // The second Open builds a new panel and sets the pointer to it, so the flags below can only
    // come from what was stored.
    StopGame();
    Open();
    EXPECT_FALSE(gm->m_IsTurnOnAudio);
    EXPECT_FALSE(settings->isTurnMusicOn);
    EXPECT_FALSE(settings->isTurnBgMusic);
    EXPECT_FALSE(settings->isTurnVibrationOn);
    for (const char* b : {"BtnSound", "BtnBgMusic", "BtnVibration"}) EXPECT_FALSE(Lit(b)) << b;
    EXPECT_EQ(PlayerPrefsUtil::MusicSetting(), 1);
    EXPECT_EQ(PlayerPrefsUtil::BgMusicSetting(), 1);
    EXPECT_EQ(Vibrate(), 0);
}

TEST_F(SettingsAudioTest, ShowingThePanelAppliesTheStoredSoundSwitch) {
    Open();
    settings->gameObject->SetActive(false);
    // Changed while the panel is hidden and without a press, so showing the panel has to bring the
    // live flag and the icon into line.
    PlayerPrefsUtil::SetMusicSetting(1);
    settings->gameObject->SetActive(true);
    EXPECT_FALSE(gm->m_IsTurnOnAudio);
    EXPECT_FALSE(Lit("BtnSound"));
}

TEST_F(SettingsAudioTest, UnknownClipsPlayNothingAndLogNoError) {
    Open();
    AudioManager* am = AudioManager::Instance();
    am->PlayOneShot("NoSuchClip", 1);
    am->PlayMusic("NoSuchTune", 1, true);
    am->PlayOneShot("NightOnTheTown", 1);  // a tune is not an effect
    EXPECT_TRUE(audio->calls().empty());
    // Other log lines are allowed for an unknown clip, but none of type Error.
    for (const LogLine& line : log->lines) EXPECT_NE(line.type, LogType::Error) << line.text;

    // A known clip shows that the silence above was not caused by a switched-off manager, and that
    // the volume is passed on unchanged.
    am->PlayOneShot("item_get", 0.4f);
    ASSERT_EQ(audio->Count(AudioOp::OneShot, "item_get"), 1u);
    EXPECT_FLOAT_EQ(audio->Calls(AudioOp::OneShot).at(0).volume, 0.4f);
    EXPECT_EQ(am->soundSource.clip, "item_get");
}

TEST_F(SettingsAudioTest, PlayersFollowPauseResumeStopAndTheGlobalPause) {
    Open();
    AudioManager* am = AudioManager::Instance();
    am->PlayMusic("BikeRidesBG", 0.5f, false);
    EXPECT_EQ(am->musicSource.clip, "BikeRidesBG");
    EXPECT_FALSE(audio->musicLoops());
    // Pause and Resume act on the music player, while PauseAudio and ResumeAudio below act on the
    // backend's global pause.
    am->Pause();
    EXPECT_TRUE(audio->musicPaused());
    am->Resume();
    EXPECT_FALSE(audio->musicPaused());
    am->PauseAudio();
    EXPECT_TRUE(audio->paused());
    am->ResumeAudio();
    EXPECT_FALSE(audio->paused());
    am->Stop();
    // Stopping also clears the clip, so nothing is left to resume.
    EXPECT_TRUE(audio->musicClip().empty());
    EXPECT_FALSE(am->isPlayMusic);
}

TEST_F(SettingsAudioTest, PagesAndCloseGoThroughThePublisher) {
    Open();
    // The SDK is started and given a second of frames before the buttons that call it are pressed.
    MRXSDKManager::Instance()->InitSDK(nullptr);
    Step(60);
    for (const char* b : {"BtnRate", "BtnPrivacy", "BtnUserAgreement"}) ASSERT_TRUE(Press(b)) << b;
    std::vector<std::string> calls = DesktopSdkCallLog();
    for (const char* c : {"moreGames", "openPrivacy", "openAgreement"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), c), calls.end()) << c;
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "Button"), 1u);  // only the rate button clicks

    ASSERT_TRUE(Press("BtnClose"));
    EXPECT_FALSE(settings->gameObject->activeSelf());
    // Closing plays the sound as well, which makes two together with the rate button.
    EXPECT_EQ(audio->Count(AudioOp::OneShot, "Button"), 2u);
}

}  // namespace
