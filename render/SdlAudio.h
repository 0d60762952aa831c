#pragma once
// The sound device backend: clips by name from the SoundBank, mixed by a Mixer on SDL's audio
// thread. Open() returns null, after a log line, when no audio device can be opened; the game then
// keeps the silent backend and runs on.
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "render/Mixer.h"
#include "render/SoundBank.h"

class SdlAudioBackend : public AudioBackend {
public:
    static std::shared_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    void PlayOneShot(const std::string& clip, float volume) override;
    void StartMusic(const std::string& clip, float volume, bool loop) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;

private:
    SdlAudioBackend() = default;
    std::shared_ptr<const Clip> Find(const std::string& name);

    SoundBank m_bank;
    Mixer m_mixer;
    uint32_t m_device = 0;
    std::set<std::string> m_missing;  // names already reported
};
