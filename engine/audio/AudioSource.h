#pragma once
// A player of named clips. Play() drives the backend's music channel, which belongs to the source
// that started it last: Stop, Pause and volume changes of any other source leave it alone.
// PlayOneShot layers a clip at volume × volumeScale. clip, loop and playOnAwake take effect at the
// next Play; volume and mute at once. A muted source keeps playing silently and drops its
// one-shots. Disabling the source (or its object) stops it; enabling it plays when playOnAwake.
#include <string>

#include "engine/core/Component.h"

class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    bool playOnAwake = true;

    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    bool isPlaying() const;

    float volume() const { return m_volume; }
    void SetVolume(float volume);
    bool mute() const { return m_mute; }
    void SetMute(bool mute);

private:
    bool OwnsMusic() const;
    float audible() const { return m_mute ? 0.0f : m_volume; }

    float m_volume = 1;
    bool m_mute = false;
    bool m_paused = false;
};
