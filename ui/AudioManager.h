#pragma once
// Music and effects by clip name, through the engine's audio backend; silent while the game's
// sound switch (GameManager::m_IsTurnOnAudio) is off. Minimal stand-in of the settings audio.
#include <string>

class AudioManager {
public:
    static AudioManager* Instance();

    void PlayOneShot(const std::string& name, float volume = 1);
    void PlayMusic(const std::string& name, float volume = 1, bool isloop = true);
    void Stop();
    void Pause();
    void Resume();

private:
    static bool Allowed();
};
