#pragma once
// The settings panel: sound, background music and vibration switches (stored at once), rate,
// privacy policy, user agreement and close. Child 0 of each switch button shows its "on" state.
// The builder sets the buttons before Awake, which wires them.
#include "engine/core/Component.h"

class Button;

class SettingsController : public Component {
public:
    Button* soundButton = nullptr;
    Button* bgMusic = nullptr;
    Button* vibrationButton = nullptr;
    Button* rattingButton = nullptr;
    Button* privacyButton = nullptr;
    Button* userAgreementButton = nullptr;
    Button* closeButton = nullptr;

    bool isTurnMusicOn = true;
    bool isTurnBgMusic = true;
    bool isTurnVibrationOn = true;

    void Awake() override;
    void OnEnable() override;

    // Reads the stored switches into the flags and icons.
    void ShowSettings();
    void OnSoundClick();
    void OnBgMusicClick();
    void OnVibrationClick();
    void OnRateClick();
    void OnPrivacyClick();
    void OnUserAgreementClick();
    void OnCloseClick();

private:
    void Wire(Button* button, void (SettingsController::*handler)());
    // The menu tune, when the level is below the remote music level.
    void PlayMenuMusic();
    static void ShowOn(Button* button, bool on);
    bool m_Wired = false;
};
