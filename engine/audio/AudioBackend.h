#pragma once
// Where sound goes. Clips are addressed by name; the backend knows what each name sounds like.
// One music channel (started, paused, resumed, stopped) plus fire-and-forget one-shots.
// The desktop front-end supplies a device backend; headless runs keep the recording null one.
#include <cstdint>
#include <string>
#include <vector>

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void PlayOneShot(const std::string& clip, float volume) = 0;
    // Replaces whatever the music channel was playing.
    virtual void StartMusic(const std::string& clip, float volume, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // Started and neither paused nor stopped (nor finished, for a backend that knows clip lengths).
    virtual bool IsMusicPlaying() const = 0;

    // The listener: a gain over everything, and a global pause.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetPaused(bool paused) = 0;

    void PlayLoop(const std::string& clip, float volume) { StartMusic(clip, volume, true); }
};

enum class AudioOp {
    OneShot,
    StartMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    MusicVolume,
    MasterVolume,
    Pause
};

struct AudioCall {
    AudioOp op = AudioOp::OneShot;
    std::string clip{};  // one-shots and music starts
    float volume = 0;  // one-shots, music starts and volume changes
    bool loop = false;
    bool paused = false;  // Pause calls
    int64_t frame = 0;    // Time::frameCount() at the call
};

// Plays nothing and records every call, so tests can read what would have been heard.
class NullAudioBackend : public AudioBackend {
public:
    void PlayOneShot(const std::string& clip, float volume) override;
    void StartMusic(const std::string& clip, float volume, bool loop) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;

    const std::vector<AudioCall>& calls() const { return m_calls; }
    // Calls of one kind, optionally only those naming `clip`.
    std::vector<AudioCall> Calls(AudioOp op, const std::string& clip = {}) const;
    size_t Count(AudioOp op, const std::string& clip = {}) const { return Calls(op, clip).size(); }
    void Clear() { m_calls.clear(); }

    const std::string& musicClip() const { return m_music; }
    float musicVolume() const { return m_musicVolume; }
    bool musicLoops() const { return m_musicLoop; }
    bool musicPaused() const { return m_musicPaused; }
    float masterVolume() const { return m_master; }
    bool paused() const { return m_paused; }

private:
    void Record(AudioCall call);

    std::vector<AudioCall> m_calls;
    std::string m_music;  // empty when stopped
    float m_musicVolume = 1;
    bool m_musicLoop = false;
    bool m_musicPaused = false;
    float m_master = 1;
    bool m_paused = false;
};
