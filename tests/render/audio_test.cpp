#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources/Resources.h"
#include "render/Mixer.h"
#include "render/SoundBank.h"
#include "render/Synth.h"
#include "tests/support/EngineFixture.h"

namespace {

// Every clip name the game plays.
const char* kEffects[] = {"Button",
                          "button_click",
                          "click",
                          "ConnectAllies",
                          "CoinsAdd",
                          "BuildSound",
                          "touch_building_item",
                          "item_get",
                          "money_pickup_1",
                          "money_pickup_2",
                          "PickupItems",
                          "impact_hard_01",
                          "collect_coin",
                          "spinning",
                          "CompleteMission",
                          "ChangeHobo",
                          "ChangePoor",
                          "ChangeDecent",
                          "ChangeRich",
                          "ChangeBillionare",
                          "Clap",
                          "AppError",
                          "SlideSound",
                          "walk_1",
                          "walk_2",
                          "Explosion",
                          "WinJackpot",
                          "GirlSmile",
                          "huhMale",
                          "uhhuhMale",
                          "huhFemale",
                          "hitDamage",
                          "hitFemale",
                          "StrongWind",
                          "RemoveMoney",
                          "MaleJump",
                          "FemaleJump"};
const char* kMusic[] = {"NightOnTheTown", "JingleBells",    "BgGarden2", "BikeRidesBG",
                        "SpaceLady",      "RainCloudMusic", "XAXA"};

float Rms(const synth::Samples& s) {
    double sum = 0;
    for (float v : s) sum += v * v;
    return s.empty() ? 0 : static_cast<float>(std::sqrt(sum / s.size()));
}

class SoundBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_shared<MemoryLogSink>();
        Debug::AddSink(log);
    }
    void TearDown() override { Debug::RemoveSink(log); }
    std::shared_ptr<MemoryLogSink> log;
};

TEST_F(SoundBankTest, EveryGameClipHasAnAudibleRecipe) {
    SoundBank bank;
    ASSERT_GE(bank.Load(), static_cast<int>(std::size(kEffects) + std::size(kMusic)));
    for (const char* name : kEffects) {
        auto clip = bank.Get(name);
        ASSERT_TRUE(clip) << name;
        float seconds = static_cast<float>(clip->samples.size()) / synth::kSampleRate;
        EXPECT_GT(seconds, 0.01f) << name;
        EXPECT_LT(seconds, 3.0f) << name << ": effects are short";
        EXPECT_GT(Rms(clip->samples), 0.01f) << name << " is silent";
        EXPECT_LE(synth::Peak(clip->samples), 0.951f) << name << " clips";
        EXPECT_FALSE(clip->music);
    }
    for (const char* name : kMusic) {
        auto clip = bank.Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->samples.size(), static_cast<size_t>(synth::kSampleRate * 3)) << name;
        EXPECT_GT(Rms(clip->samples), 0.02f) << name;
        EXPECT_LE(synth::Peak(clip->samples), 0.951f) << name;
        EXPECT_TRUE(clip->music);
    }
    EXPECT_TRUE(bank.Get("RainCloudMusic") && !bank.Get("RainCloudMusic")->loops);
    EXPECT_TRUE(bank.Get("NightOnTheTown")->loops);
    EXPECT_EQ(bank.Get("NoSuchClip"), nullptr);
}

TEST_F(SoundBankTest, BadRecipesAreSkippedWithAnError) {
    SoundBank bank;
    int read = bank.LoadFromText(
        R"({
        "Good": {"layers": [{"wave": "sine", "freq": 440, "duration": 0.1}]},
        "BadWave": {"layers": [{"wave": "kazoo", "duration": 0.1}]},
        "NoLayers": {"gain": 1},
        "TooLong": {"layers": [{"duration": 1000}]},
        "BadFreq": {"layers": [{"freq": "high"}]}
    })",
        R"({"Tune": {"bpm": 5000, "tracks": []}, "Ok": {"tracks": [{"notes": "C4 . E4"}]}})");
    EXPECT_EQ(read, 2);
    EXPECT_TRUE(bank.Has("Good"));
    EXPECT_TRUE(bank.Has("Ok"));
    EXPECT_FALSE(bank.Has("BadWave"));
    EXPECT_EQ(bank.Get("BadWave"), nullptr);
    int errors = 0;
    for (const auto& line : log->lines) errors += line.type == LogType::Error;
    EXPECT_GE(errors, 5);
    EXPECT_EQ(bank.LoadFromText("not json", "[1, 2]"), 0);
}

TEST_F(SoundBankTest, NumbersOutOfRangeRefuseTheRecipeInsteadOfAskingForGigabytes) {
    // Each of these once reached an undefined float-to-int cast, a signed overflow or a clip of
    // hundreds of gigabytes.
    struct Case {
        const char* name;
        const char* recipe;
        bool music;
        const char* expect;
    };
    const Case cases[] = {
        {"repeat", R"({"layers": [{"repeat": 1e30}]})", false, "\"repeat\" 1e+30 outside 1..64"},
        {"start", R"({"layers": [{"start": 1e12}]})", false, "\"start\" 1e+12 outside 0..30"},
        {"every", R"({"layers": [{"repeat": 64, "every": 1e39}]})", false, "\"every\" 1e+39 outside 0..30"},
        {"effect length", R"({"layers": [{"repeat": 64, "every": 2}]})", false,
         "would last longer than 30 s"},
        {"not a number", R"({"layers": [{"gain": "loud"}]})", false, "\"gain\" that is not a number"},
        {"octave", R"({"tracks": [{"octave": 1e20, "notes": "C4"}]})", true,
         "\"octave\" 1e+20 outside -4..4"},
        {"step beats", R"({"stepBeats": 1e6, "tracks": [{"notes": "C4 D4"}]})", true, "\"stepBeats\""},
        {"song length", R"({"stepBeats": 16, "bpm": 20, "tracks": [{"notes": "C4 D4 E4 F4 G4 A4 B4 C5"}]})",
         true, "would last longer than 300 s"},
    };
    for (const Case& c : cases) {
        SoundBank bank;
        std::string doc = std::string("{\"X\": ") + c.recipe + "}";
        EXPECT_EQ(c.music ? bank.LoadFromText("{}", doc) : bank.LoadFromText(doc, "{}"), 0) << c.name;
        EXPECT_TRUE(log->Contains(c.expect)) << c.name;
    }
    // A note number with a long octave once overflowed; it is simply not a note.
    EXPECT_EQ(synth::NoteNumber("C99999999999"), -1);
    EXPECT_EQ(synth::NoteNumber("C10"), -1);
    EXPECT_EQ(synth::NoteNumber("G9"), 127);
    EXPECT_EQ(synth::NoteNumber("Cb0"), 11);
}

TEST_F(SoundBankTest, PreparedClipsAreTheSameAsOnDemandOnes) {
    SoundBank a, b;
    a.Load();
    b.Load();
    b.Prepare();
    auto x = a.Get("CoinsAdd"), y = b.Get("CoinsAdd");
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->samples, y->samples) << "synthesis is deterministic";
}

TEST(SynthTest, NotesParseAndSongsLastTheirSteps) {
    EXPECT_EQ(synth::NoteNumber("C4"), 60);
    EXPECT_EQ(synth::NoteNumber("A4"), 69);
    EXPECT_EQ(synth::NoteNumber("C#3"), 49);
    EXPECT_EQ(synth::NoteNumber("Bb2"), 46);
    EXPECT_EQ(synth::NoteNumber("H2"), -1);
    EXPECT_EQ(synth::NoteNumber("C"), -1);
    synth::Song song;
    song.bpm = 120;  // an eighth is 0.25 s
    song.tracks.push_back({synth::Instrument::Bass, 0.5f, "C3 . - G2 | C3 . . .", 0});
    auto s = synth::Render(song);
    EXPECT_NEAR(static_cast<float>(s.size()) / synth::kSampleRate, 8 * 0.25f, 0.01f);
    // The rest is (nearly) silent, the held note is not.
    auto window = [&](float t) {
        size_t at = static_cast<size_t>(t * synth::kSampleRate);
        return synth::Samples(s.begin() + at, s.begin() + at + 2000);
    };
    EXPECT_GT(Rms(window(0.3f)), 0.05f);
    EXPECT_LT(Rms(window(0.62f)), Rms(window(0.3f)) * 0.2f);
}

std::shared_ptr<Clip> Tone(float seconds, float value, bool music = false) {
    auto c = std::make_shared<Clip>();
    c->samples.assign(static_cast<size_t>(seconds * synth::kSampleRate), value);
    c->music = music;
    return c;
}

TEST(MixerTest, OneShotsMixAndEnd) {
    Mixer m;
    m.PlayOneShot(Tone(0.01f, 0.25f), 1);
    m.PlayOneShot(Tone(0.01f, 0.25f), 0.5f);
    std::vector<float> out(2 * 1024);
    m.Render(out.data(), 100);
    EXPECT_NEAR(out[0], 0.375f, 1e-6f);
    EXPECT_NEAR(out[1], 0.375f, 1e-6f) << "both channels";
    m.Render(out.data(), 1024);
    EXPECT_EQ(m.activeVoices(), 0) << "finished one-shots are dropped";
    for (int i = 0; i < 40; ++i) m.PlayOneShot(Tone(1, 0.01f), 1);
    EXPECT_EQ(m.activeVoices(), Mixer::kMaxVoices);
}

TEST(MixerTest, MusicLoopsPausesAndFollowsTheVolumes) {
    Mixer m;
    m.StartMusic(Tone(0.001f, 0.5f, true), 0.5f, true);  // 44 samples
    std::vector<float> out(2 * 200);
    m.Render(out.data(), 200);
    EXPECT_NEAR(out[2 * 150], 0.25f, 1e-6f) << "looped past its end";
    EXPECT_TRUE(m.IsMusicPlaying());
    m.SetMasterVolume(0.5f);
    m.Render(out.data(), 10);
    EXPECT_NEAR(out[0], 0.125f, 1e-6f);
    m.PauseMusic();
    EXPECT_FALSE(m.IsMusicPlaying());
    m.Render(out.data(), 10);
    EXPECT_EQ(out[0], 0);
    m.ResumeMusic();
    m.SetPaused(true);
    m.Render(out.data(), 10);
    EXPECT_EQ(out[0], 0) << "a global pause silences everything";
    m.SetPaused(false);
    m.StartMusic(Tone(0.001f, 0.5f, true), 1, false);
    m.Render(out.data(), 100);
    EXPECT_FALSE(m.IsMusicPlaying()) << "a one-time tune ends";
    m.StartMusic(nullptr, 1, true);
    EXPECT_FALSE(m.IsMusicPlaying());
}

TEST(MixerTest, LoudMixesAreLimited) {
    Mixer m;
    for (int i = 0; i < 8; ++i) m.PlayOneShot(Tone(0.01f, 0.9f), 1);
    std::vector<float> out(2 * 10);
    m.Render(out.data(), 10);
    EXPECT_LE(out[0], 1.0f);
    EXPECT_GT(out[0], 0.8f);
}

}  // namespace
