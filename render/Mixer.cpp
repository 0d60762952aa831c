/*
 * Sums playing clips into a stereo float buffer that the audio device pulls. The control methods
 * only change voices and flags under one mutex, and Render, holding the same mutex, reads them and
 * advances each voice's position. One-shots disappear once their samples run out, while the music
 * voice stays in place until it is replaced or stopped.
 */
#include "render/Mixer.h"

#include <algorithm>
#include <cmath>

#include "render/SoundBank.h"

namespace {
float Clamp01(float v) {
    // NaN and infinity become silence; std::clamp would let a NaN through into the mix.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

void Mixer::PlayOneShot(std::shared_ptr<const Clip> clip, float volume) {
    if (!clip || clip->samples.empty()) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Voices are kept in start order, so the front one is the oldest.
    if (static_cast<int>(m_voices.size()) >= kMaxVoices) m_voices.erase(m_voices.begin());
    m_voices.push_back({std::move(clip), 0, Clamp01(volume), false});
}

void Mixer::StartMusic(std::shared_ptr<const Clip> clip, float volume, bool loop) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_music = Voice{std::move(clip), 0, Clamp01(volume), loop};
    // A pause belongs to the tune it was applied to, so a new tune starts audible.
    m_musicPaused = false;
}

void Mixer::StopMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_music = Voice{};
    m_musicPaused = false;
}

void Mixer::PauseMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_musicPaused = true;
}

void Mixer::ResumeMusic() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_musicPaused = false;
}

void Mixer::SetMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_music.volume = Clamp01(volume);
}

bool Mixer::IsMusicPlaying() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A looping tune counts as playing until stopped or paused; one that does not loop ends with
    // its samples. The overall pause of SetPaused is not considered.
    return m_music.clip && !m_musicPaused &&
           (m_music.loop || m_music.position < m_music.clip->samples.size());
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_master = Clamp01(volume);
}

void Mixer::SetPaused(bool paused) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paused = paused;
}

int Mixer::activeVoices() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_voices.size());
}

void Mixer::Render(float* out, int frames) {
    // The buffer is cleared before the pause check, so a paused mixer delivers silence instead of
    // leftover data.
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_paused) return;
    auto mix = [&](Voice& v) {
        const auto& s = v.clip->samples;
        const float gain = v.volume * m_master;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= s.size()) {
                // A voice that ends inside this buffer leaves the remaining frames untouched for
                // the others.
                if (!v.loop) break;
                v.position = 0;
            }
            float x = s[v.position++] * gain;
            out[2 * i] += x;
            out[2 * i + 1] += x;
        }
    };
    for (Voice& v : m_voices) mix(v);
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [](const Voice& v) { return v.position >= v.clip->samples.size(); }),
                   m_voices.end());
    // The check for empty samples matters for a looping clip, which would rewind to 0 and read a
    // sample that does not exist.
    if (m_music.clip && !m_musicPaused && !m_music.clip->samples.empty()) mix(m_music);
    // A soft limit keeps many overlapping effects from clipping harshly.
    for (int i = 0; i < frames * 2; ++i) {
        float x = out[i];
        // The curve meets the straight part at 0.8 with the same slope and approaches 1 without
        // exceeding it: 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.95.
        out[i] = std::fabs(x) <= 0.8f
                     ? x
                     : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) / 0.2f), x);
    }
}
