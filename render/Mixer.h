#pragma once
// Mixes one-shot effects and one music channel into interleaved stereo, for the device's thread.
// Every call is thread-safe; Render runs on the audio thread, the rest on the main thread.
#include <memory>
#include <mutex>
#include <vector>

struct Clip;

class Mixer {
public:
    static constexpr int kMaxVoices = 24;  // the oldest one-shot gives way beyond this

    void PlayOneShot(std::shared_ptr<const Clip> clip, float volume);
    void StartMusic(std::shared_ptr<const Clip> clip, float volume, bool loop);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    void SetMusicVolume(float volume);
    bool IsMusicPlaying() const;
    void SetMasterVolume(float volume);
    void SetPaused(bool paused);
    int activeVoices() const;

    // Writes `frames` stereo frames (2 floats each) into `out`.
    void Render(float* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const Clip> clip;
        size_t position = 0;
        float volume = 1;
        bool loop = false;
    };
    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    Voice m_music;
    bool m_musicPaused = false;
    float m_master = 1;
    bool m_paused = false;
};
