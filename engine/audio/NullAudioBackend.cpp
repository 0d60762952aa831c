/*
 * Imitates the music channel and the listener with plain fields and appends every call to a log
 * stamped with the current frame. The fields change first, then the call is recorded, so both
 * agree once a call returns.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/time/Time.h"

void NullAudioBackend::Record(AudioCall call) {
    call.frame = Time::frameCount();
    m_calls.push_back(std::move(call));
}

void NullAudioBackend::PlayOneShot(const std::string& clip, float volume) {
    Record({AudioOp::OneShot, clip, volume});
}

void NullAudioBackend::StartMusic(const std::string& clip, float volume, bool loop) {
    m_music = clip;
    m_musicVolume = volume;
    m_musicLoop = loop;
    m_musicPaused = false;
    Record({AudioOp::StartMusic, clip, volume, loop});
}

void NullAudioBackend::StopMusic() {
    m_music.clear();
    m_musicPaused = false;
    // Carries no clip, so Calls or Count with a clip name never finds a stop.
    Record({AudioOp::StopMusic, {}});
}

void NullAudioBackend::PauseMusic() {
    // Pausing an empty channel leaves the flag alone, but the call is still recorded, with an
    // empty clip.
    if (!m_music.empty()) m_musicPaused = true;
    Record({AudioOp::PauseMusic, m_music});
}

void NullAudioBackend::ResumeMusic() {
    m_musicPaused = false;
    Record({AudioOp::ResumeMusic, m_music});
}

void NullAudioBackend::SetMusicVolume(float volume) {
    m_musicVolume = volume;
    Record({AudioOp::MusicVolume, m_music, volume});
}

bool NullAudioBackend::IsMusicPlaying() const {
    // The listener's pause is not considered: after SetPaused(true) a started clip still counts as
    // playing.
    return !m_music.empty() && !m_musicPaused;
}

void NullAudioBackend::SetMasterVolume(float volume) {
    m_master = volume;
    Record({AudioOp::MasterVolume, {}, volume});
}

void NullAudioBackend::SetPaused(bool paused) {
    m_paused = paused;
    AudioCall call{AudioOp::Pause, {}};
    call.paused = paused;
    Record(std::move(call));
}

std::vector<AudioCall> NullAudioBackend::Calls(AudioOp op, const std::string& clip) const {
    std::vector<AudioCall> out;
    for (const AudioCall& c : m_calls)
        if (c.op == op && (clip.empty() || c.clip == clip)) out.push_back(c);
    return out;
}
