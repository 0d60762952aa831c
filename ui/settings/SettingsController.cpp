/*
 * Runs the settings panel: each time it is enabled it loads the stored switches, shows them on the
 * buttons and copies the sound setting to the game manager. The three toggle handlers flip a
 * field, store it and update the button, and the two sound-related ones also start or stop the
 * menu music. The remaining handlers open publisher pages or close the panel.
 */
#include "ui/settings/SettingsController.h"

#include "data/GameRes.h"
#include "data/PlayerPrefsBase.h"
#include "data/PlayerPrefsUtil.h"
#include "data/PrefsKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "game/GameManager.h"
#include "publisher/MRXSDKManager.h"
#include "ui/settings/AudioManager.h"
#include "ui/settings/SettingsNames.h"

namespace {

void SetGameSoundSwitch(bool on) {
    if (GameManager* gm = GameManager::Instance()) gm->m_IsTurnOnAudio = on;
}

MRXSDKManager* Publisher() {
    return MRXSDKManager::Instance();
}

}  // namespace

void SettingsController::Awake() {
    // A second wiring would add each listener twice, and one click would then flip a switch and
    // flip it straight back.
    if (m_Wired) return;
    m_Wired = true;
    Wire(soundButton, &SettingsController::OnSoundClick);
    Wire(bgMusic, &SettingsController::OnBgMusicClick);
    Wire(vibrationButton, &SettingsController::OnVibrationClick);
    Wire(rattingButton, &SettingsController::OnRateClick);
    Wire(privacyButton, &SettingsController::OnPrivacyClick);
    Wire(userAgreementButton, &SettingsController::OnUserAgreementClick);
    Wire(closeButton, &SettingsController::OnCloseClick);
}

void SettingsController::Wire(Button* button, void (SettingsController::*handler)()) {
    if (!button) return;
    // The listener lives in the button and may outlast this controller, so it checks the handle
    // before calling the handler.
    Handle<SettingsController> self(this);
    button->onClick.AddListener([self, handler] {
        if (SettingsController* s = self.get()) (s->*handler)();
    });
}

void SettingsController::OnEnable() {
    ShowSettings();
}

void SettingsController::ShowSettings() {
    isTurnMusicOn = PlayerPrefsUtil::MusicSetting() == 0;
    // Vibration is stored as 1 for on, while the sound and music settings use 0 for on.
    isTurnVibrationOn = PlayerPrefsBase::Instance().getInt(SettingsNames::kVibrate) == 1;
    isTurnBgMusic = PlayerPrefsUtil::BgMusicSetting() == 0;
    ShowOn(soundButton, isTurnMusicOn);
    ShowOn(vibrationButton, isTurnVibrationOn);
    ShowOn(bgMusic, isTurnBgMusic);
    SetGameSoundSwitch(isTurnMusicOn);
}

// Child 0 is the picture for "on" and a child named "Off", if there is one, shows the opposite. A
// missing button or one without children is skipped.
void SettingsController::ShowOn(Button* button, bool on) {
    if (!button || button->transform->childCount() == 0) return;
    button->transform->GetChild(0)->gameObject->SetActive(on);
    if (Transform* off = button->transform->Find("Off")) off->gameObject->SetActive(!on);
}

// Starts the menu tune only while the player's level is below the stored limit: with a limit of 5,
// level 4 gets music and level 5 does not. PlayMusic still checks the sound switch, so with sound
// off this stays silent.
void SettingsController::PlayMenuMusic() {
    int musicLevel =
        PlayerPrefsBase::Instance().getInt(PrefKeys::kBgMusicLevel.name, PrefKeys::kBgMusicLevel.def);
    if (GameRes::Level() >= musicLevel) return;
    AudioManager::Instance()->PlayMusic(PlayerPrefsUtil::IsXMasMusic() ? "JingleBells" : "NightOnTheTown", 1,
                                        true);
}

void SettingsController::OnSoundClick() {
    // Played before the flip, so the click is heard when sound is being turned off but not when it
    // is being turned on.
    AudioManager::Instance()->PlayOneShot("Button", 1);
    isTurnMusicOn = !isTurnMusicOn;
    // The setting and the game manager's flag must both change before PlayMenuMusic, because
    // SoundOn reads one or the other and would still refuse the music.
    PlayerPrefsUtil::SetMusicSetting(isTurnMusicOn ? 0 : 1);
    SetGameSoundSwitch(isTurnMusicOn);
    ShowOn(soundButton, isTurnMusicOn);
    // The background-music switch is not consulted when sound comes back.
    if (isTurnMusicOn)
        PlayMenuMusic();
    else
        AudioManager::Instance()->Stop();
}

void SettingsController::OnBgMusicClick() {
    AudioManager::Instance()->PlayOneShot("Button", 1);
    isTurnBgMusic = !isTurnBgMusic;
    PlayerPrefsUtil::SetBgMusicSetting(isTurnBgMusic ? 0 : 1);
    ShowOn(bgMusic, isTurnBgMusic);
    if (isTurnBgMusic)
        PlayMenuMusic();
    else
        AudioManager::Instance()->Stop();
}

void SettingsController::OnVibrationClick() {
    AudioManager::Instance()->PlayOneShot("Button", 1);
    isTurnVibrationOn = !isTurnVibrationOn;
    PlayerPrefsBase::Instance().setInt(SettingsNames::kVibrate, isTurnVibrationOn ? 1 : 0);
    ShowOn(vibrationButton, isTurnVibrationOn);
}

void SettingsController::OnRateClick() {
    AudioManager::Instance()->PlayOneShot("Button", 1);
    if (MRXSDKManager* sdk = Publisher()) sdk->OpenMoreGame();
}

void SettingsController::OnPrivacyClick() {
    if (MRXSDKManager* sdk = Publisher()) sdk->OpenPrivacyURL();
}

void SettingsController::OnUserAgreementClick() {
    if (MRXSDKManager* sdk = Publisher()) sdk->OpenUserTermURL();
}

void SettingsController::OnCloseClick() {
    AudioManager::Instance()->PlayOneShot("Button", 1);
    // Nothing needs saving here, as each toggle stored its value at once. Enabling the panel again
    // reloads them through OnEnable.
    gameObject->SetActive(false);
}
