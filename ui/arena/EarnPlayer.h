#pragma once
// The arena's player: walks where the on-screen joystick points (arrow keys and WASD on the
// desktop), picks up piles into its hands, banks them at home ("Box") and runs the game's clock.
// The builder sets the body's fields (ArenaCharacter); the arena hands over the interface's
// (joystick, texts, fill bar, hint) and the camera.
#include <string>

#include "ui/arena/ArenaCharacter.h"

class Camera;
class GameObject;
class Image;
class Joystick;
class Text;

class EarnPlayer : public ArenaCharacter {
public:
    static constexpr float kStartTime = 6000;  // hundredths of a second

    Joystick* joystick = nullptr;
    Camera* cameraMain = nullptr;
    float speed = 7;
    Image* m_FillBar = nullptr;
    float m_CurrentTime = kStartTime;
    Text* timeDownText = nullptr;   // seconds and ":"
    Text* timeDownTexts = nullptr;  // hundredths
    Text* m_TextMoneyEarn = nullptr;
    GameObject* m_TutBtn = nullptr;
    bool m_IsTimeRun = false;

    // The clock as shown: "SS:" and "HH"; white from 10.00 up, red below.
    static std::string ClockSeconds(float time);
    static std::string ClockHundredths(float time);
    static bool ClockIsRed(float time);

    void ResetPlayer(bool isMan);
    // The countdown is over: the joystick, the input and the clock start.
    void StartPlaying();
    void Update() override;

    // Pile and home contacts, also callable by tests as the triggers call them.
    void PickUp(MoneyAutoGen* pile) override;
    void OnHome() override { Bank(); }
    void Bank();

protected:
    void OnKnockedDown() override;

private:
    // The walk of this frame on the ground (zero when no stick or key is held).
    Vector3 Movement(float dt);
    void Clock(float dt);
    void ShowClock();
    void ShowBanked();
    void SetFill();
    void TimeUp();
    bool m_Moving = false;
    int m_ShownClock = -1;
};
