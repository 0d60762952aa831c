/*
 * Passes each call on to the audio backend, testing the sound switch first for whatever would
 * start a sound.
 */
#include "ui/AudioManager.h"

#include "engine/audio/Audio.h"
#include "game/GameManager.h"

AudioManager* AudioManager::Instance() {
    static AudioManager instance;
    return &instance;
}

// Without a GameManager sound is allowed.
bool AudioManager::Allowed() {
    GameManager* gm = GameManager::Instance();
    return !gm || gm->m_IsTurnOnAudio;
}

void AudioManager::PlayOneShot(const std::string& name, float volume) {
    if (Allowed()) Audio::backend()->PlayOneShot(name, volume);
}

void AudioManager::PlayMusic(const std::string& name, float volume, bool isloop) {
    if (Allowed()) Audio::backend()->StartMusic(name, volume, isloop);
}

void AudioManager::Stop() {
    // Not tested against the switch, so music already playing can still be stopped after sound is
    // turned off.
    Audio::backend()->StopMusic();
}
void AudioManager::Pause() {
    Audio::backend()->PauseMusic();
}
void AudioManager::Resume() {
    if (Allowed()) Audio::backend()->ResumeMusic();
}
