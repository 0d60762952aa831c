/*
 * Checks that audio sources and the global listener send the right commands to the audio backend.
 * A NullAudioBackend is installed for the length of a test, and the expectations read back its
 * recorded calls and its music state. One-shots are independent of the music, while music goes
 * through a single channel that belongs to the source that last started it. Volume and pause on
 * the listener are static, so they outlive a test unless they are put back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::SetBackend(rec);
    }
    // The listener's state would otherwise carry over into the next test. The backend is taken out
    // last, so the engine is torn down with rec still installed.
    void TearDown() override {
        AudioListener::SetVolume(1);
        AudioListener::SetPause(false);
        EngineTest::TearDown();
        Audio::SetBackend(nullptr);
    }
    // With playOnAwake cleared, a clip given later starts only through Play, so the recorded calls
    // are those the test makes itself.
    AudioSource* MakeSource(const std::string& name) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        return s;
    }

    std::shared_ptr<NullAudioBackend> rec = std::make_shared<NullAudioBackend>();
};

TEST_F(AudioTest, OneShotsAreRecordedWithVolumeAndFrame) {
    AudioSource* fx = MakeSource("Sound");
    Step(3);
    fx->SetVolume(0.5f);
    fx->PlayOneShot("Button", 0.8f);
    fx->PlayOneShot("CoinsAdd");
    ASSERT_EQ(rec->Count(AudioOp::OneShot), 2u);
    AudioCall first = rec->Calls(AudioOp::OneShot, "Button").at(0);
    // The source's volume times the one-shot's own scale: 0.5 * 0.8 = 0.4. Without a scale, as for
    // the second sound, the source's 0.5 is used unchanged.
    EXPECT_FLOAT_EQ(first.volume, 0.4f);
    EXPECT_EQ(first.frame, Time::frameCount());
    EXPECT_FLOAT_EQ(rec->Calls(AudioOp::OneShot, "CoinsAdd").at(0).volume, 0.5f);
    EXPECT_FALSE(rec->IsMusicPlaying());
}

TEST_F(AudioTest, MusicPlaysPausesResumesAndStops) {
    AudioSource* music = MakeSource("Music");
    music->clip = "NightOnTheTown";
    music->loop = true;
    music->Play();
    music->SetVolume(0.7f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(rec->musicClip(), "NightOnTheTown");
    EXPECT_TRUE(rec->musicLoops());
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0.7f);

    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(rec->musicPaused());
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(rec->IsMusicPlaying());

    std::vector<AudioOp> ops;
    for (const AudioCall& c : rec->calls()) ops.push_back(c.op);
    // The whole list is compared, so setting the clip and the loop flag before Play must not
    // produce calls of their own.
    EXPECT_EQ(ops, (std::vector<AudioOp>{AudioOp::StartMusic, AudioOp::MusicVolume, AudioOp::PauseMusic,
                                         AudioOp::ResumeMusic, AudioOp::StopMusic}));
}

TEST_F(AudioTest, OnlyTheSourceThatStartedTheMusicControlsIt) {
    AudioSource* music = MakeSource("Music");
    AudioSource* fx = MakeSource("Sound");
    music->clip = "BgGarden2";
    music->Play();
    // None of these three reach the backend, because fx did not start the music. The one call
    // counted below is the StartMusic of the other source.
    fx->Stop();
    fx->Pause();
    fx->SetVolume(0.1f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(rec->calls().size(), 1u);

    fx->clip = "XAXA";
    fx->Play();  // takes the channel over
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(fx->isPlaying());
    // The former owner's Stop must leave the new owner's clip on the channel.
    music->Stop();
    EXPECT_EQ(rec->musicClip(), "XAXA");
}

TEST_F(AudioTest, AMutedSourcePlaysSilentlyAndDropsOneShots) {
    AudioSource* s = MakeSource("Music");
    s->SetVolume(0.6f);
    // Mute drops a one-shot altogether, but music still starts, at volume 0, so that unmuting can
    // bring back the stored 0.6 in mid-play.
    s->SetMute(true);
    s->PlayOneShot("Clap");
    EXPECT_EQ(rec->Count(AudioOp::OneShot), 0u);
    s->clip = "SpaceLady";
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0.0f);
    s->SetMute(false);
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0.6f);
}

TEST_F(AudioTest, EnablingPlaysOnAwakeAndDisablingStops) {
    GameObject* go = GameObject::Create("Ambience");
    // The object is inactive before the source is added, which leaves time to set the clip before
    // enabling starts it.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = "BikeRidesBG";
    EXPECT_EQ(rec->Count(AudioOp::StartMusic), 0u);
    go->SetActive(true);
    EXPECT_EQ(rec->Count(AudioOp::StartMusic, "BikeRidesBG"), 1u);
    go->SetActive(false);
    EXPECT_FALSE(rec->IsMusicPlaying());
    // On an inactive object both calls are refused and logged, so the counts stay at 1 and 0.
    s->Play();
    s->PlayOneShot("Button");
    EXPECT_EQ(rec->Count(AudioOp::StartMusic), 1u);
    EXPECT_EQ(rec->Count(AudioOp::OneShot), 0u);
    EXPECT_TRUE(log->Contains("Can not play a disabled audio source"));
}

TEST_F(AudioTest, TheListenerSetsGlobalVolumeAndPause) {
    // Values above 1 are clamped, so 1.5 reads back as 1.
    AudioListener::SetVolume(1.5f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(0.25f);
    AudioListener::SetPause(true);
    EXPECT_FLOAT_EQ(rec->masterVolume(), 0.25f);
    EXPECT_TRUE(rec->paused());

    // A backend installed later starts from the listener's state.
    auto next = std::make_shared<NullAudioBackend>();
    Audio::SetBackend(next);
    EXPECT_FLOAT_EQ(next->masterVolume(), 0.25f);
    EXPECT_TRUE(next->paused());
    Audio::SetBackend(rec);
}

TEST_F(AudioTest, ABackendCanBeDrivenDirectlyByName) {
    Audio::backend()->PlayLoop("JingleBells", 1);
    Audio::backend()->SetMusicVolume(0.5f);
    EXPECT_TRUE(Audio::backend()->IsMusicPlaying());
    EXPECT_EQ(rec->musicClip(), "JingleBells");
    EXPECT_TRUE(rec->musicLoops());
    Audio::backend()->StopMusic();
    EXPECT_FALSE(rec->IsMusicPlaying());
}

}  // namespace
