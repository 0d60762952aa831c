/*
 * Lets many sources share the backend's single music channel by remembering which one started it
 * last. Play takes the channel over without telling the previous owner, while the other music
 * calls check ownership before they touch the backend. One-shots bypass ownership altogether.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/log/Debug.h"

namespace {
// The source that last started the music channel; reads null once that source is gone.
Handle<AudioSource> g_musicOwner;
}  // namespace

bool AudioSource::OwnsMusic() const {
    return g_musicOwner.get() == this;
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (clip.empty()) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(fmt::format("Can not play a disabled audio source ('{}')", name()));
        return;
    }
    g_musicOwner = Handle<AudioSource>(this);
    m_paused = false;
    Audio::backend()->StartMusic(clip, audible(), loop);
}

void AudioSource::Stop() {
    // Cleared even when another source has taken the channel, so an old pause does not linger on
    // this one.
    m_paused = false;
    if (!OwnsMusic()) return;
    g_musicOwner = {};
    Audio::backend()->StopMusic();
}

void AudioSource::Pause() {
    if (!OwnsMusic() || m_paused) return;
    m_paused = true;
    Audio::backend()->PauseMusic();
}

void AudioSource::UnPause() {
    if (!OwnsMusic() || !m_paused) return;
    m_paused = false;
    Audio::backend()->ResumeMusic();
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (clipName.empty()) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(fmt::format("Can not play a disabled audio source ('{}')", name()));
        return;
    }
    if (m_mute) return;
    // The scale has no upper limit: volume 0.5 with scale 3 sends 1.5, while a negative scale
    // sends 0.
    Audio::backend()->PlayOneShot(clipName, m_volume * std::max(0.0f, volumeScale));
}

bool AudioSource::isPlaying() const {
    return OwnsMusic() && !m_paused && Audio::backend()->IsMusicPlaying();
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    // Goes through audible(), so SetVolume(0.4) on a muted owner sends 0, and unmuting later sends
    // 0.4.
    if (OwnsMusic()) Audio::backend()->SetMusicVolume(audible());
}

void AudioSource::SetMute(bool mute) {
    if (m_mute == mute) return;
    m_mute = mute;
    if (OwnsMusic()) Audio::backend()->SetMusicVolume(audible());
}
