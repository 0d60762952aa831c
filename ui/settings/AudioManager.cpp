/*
 * Plays effects and music by clip name through the audio backend and remembers what each player
 * was last given. A play request must pass two gates, the sound switch and the list of known
 * names, and is otherwise dropped without an error. The switch is read at each request, so turning
 * it off does not silence music that is already running; the caller must also call Stop.
 */
#include "ui/settings/AudioManager.h"

#include <algorithm>

#include "data/PlayerPrefsUtil.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "game/GameManager.h"

namespace {

// Every clip the game plays by name; the sound recipes under assets/audio follow this list.
const std::vector<std::string> kEffects{"Button",      "button_click",     "ConnectAllies",
                                        "CoinsAdd",    "BuildSound",       "touch_building_item",
                                        "item_get",    "money_pickup_1",   "money_pickup_2",
                                        "PickupItems", "impact_hard_01",   "collect_coin",
                                        "click",       "spinning",         "CompleteMission",
                                        "ChangeHobo",  "ChangePoor",       "ChangeDecent",
                                        "ChangeRich",  "ChangeBillionare", "Clap",
                                        "AppError",    "SlideSound",       "walk_1",
                                        "walk_2",      "Explosion",        "WinJackpot",
                                        "GirlSmile",   "huhMale",          "uhhuhMale",
                                        "huhFemale",   "hitDamage",        "hitFemale",
                                        "StrongWind",  "RemoveMoney",      "MaleJump",
                                        "FemaleJump",  "Whoosh",           "Victory"};

const std::vector<std::string> kMusics{"NightOnTheTown", "JingleBells",    "BgGarden2", "BikeRidesBG",
                                       "SpaceLady",      "RainCloudMusic", "XAXA"};

bool Has(const std::vector<std::string>& clips, const std::string& name) {
    return std::find(clips.begin(), clips.end(), name) != clips.end();
}

}  // namespace

AudioManager::AudioManager() {
    Reset();
}

AudioManager* AudioManager::Instance() {
    static AudioManager instance;
    return &instance;
}

// Called by the constructor too, so the lists are filled before the first request. It only resets
// the records: music already playing in the backend goes on until Stop.
void AudioManager::Reset() {
    soundsFX = kEffects;
    musics = kMusics;
    musicSource = {};
    soundSource = {};
    isPlayMusic = false;
}

// A live game manager's flag wins over the stored setting, so changing only the setting has no
// effect while a manager exists. In the stored setting 0 means on.
bool AudioManager::SoundOn() {
    if (GameManager* gm = GameManager::Instance()) return gm->m_IsTurnOnAudio;
    return PlayerPrefsUtil::MusicSetting() == 0;
}

// A refused request leaves soundSource as it was, so it describes the last effect really passed to
// the backend.
void AudioManager::PlayOneShot(const std::string& name, float volume) {
    if (!SoundOn() || !Has(soundsFX, name)) return;
    soundSource.clip = name;
    soundSource.volume = volume;
    Audio::backend()->PlayOneShot(name, volume);
}

void AudioManager::PlayMusic(const std::string& name, float volume, bool isloop) {
    if (!SoundOn() || !Has(musics, name)) return;
    musicSource = {name, volume, isloop};
    isPlayMusic = true;
    Audio::backend()->StartMusic(name, volume, isloop);
}

// Ignores the switch, so it also works right after sound was turned off. musicSource keeps the
// last clip.
void AudioManager::Stop() {
    isPlayMusic = false;
    Audio::backend()->StopMusic();
}

void AudioManager::Pause() {
    // isPlayMusic stays true, since paused music still counts as started.
    Audio::backend()->PauseMusic();
}

void AudioManager::Resume() {
    // With the switch off the music stays paused, and turning sound on later does not resume it by
    // itself.
    if (SoundOn()) Audio::backend()->ResumeMusic();
}

void AudioManager::PauseAudio() {
    AudioListener::SetPause(true);
}

void AudioManager::ResumeAudio() {
    AudioListener::SetPause(false);
}
