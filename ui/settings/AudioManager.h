#pragma once
// Music and effects by clip name for the whole game, through the engine's audio backend. Silent
// while the game's sound switch is off: GameManager::m_IsTurnOnAudio, or the stored sound setting
// when no game manager exists (menus and tools).
#include <string>
#include <vector>

class AudioManager {
public:
    // Never null.
    static AudioManager* Instance();

    // One of the two players: what it was last given.
    struct Player {
        std::string clip;
        float volume = 1;
        bool loop = false;
    };

    // The clips that exist; a name outside them plays nothing. Start with every clip the game uses.
    std::vector<std::string> soundsFX;
    std::vector<std::string> musics;
    Player musicSource;
    Player soundSource;
    // The music player was started and not stopped since.
    bool isPlayMusic = false;

    void PlayOneShot(const std::string& name, float volume = 1);
    void PlayMusic(const std::string& name, float volume = 1, bool isloop = true);
    // Stops both players (effects already playing run out: they are fire-and-forget).
    void Stop();
    void Pause();
    void Resume();
    // Every sound of the game at once, whatever the switch.
    void PauseAudio();
    void ResumeAudio();

    // The sound switch as the players read it.
    static bool SoundOn();
    // Back to the built-in clip lists and idle players.
    void Reset();

private:
    AudioManager();
};
