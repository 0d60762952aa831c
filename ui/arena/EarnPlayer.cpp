/*
 * Runs the human player's side of a game: input, clock, and the display of carried and banked
 * money. ResetPlayer puts everything back to the start with input and clock off, and StartPlaying
 * turns them on. From then on Update moves the body and counts down each frame until TimeUp hands
 * the banked sum to the board and stops both. m_MoneyEarn is what the hands hold and
 * m_TotalMoneyEarn what is banked, and only the latter is paid.
 */
#include "ui/arena/EarnPlayer.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/gui/Image.h"
#include "engine/gui/Input.h"
#include "engine/gui/Joystick.h"
#include "engine/gui/Text.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "ui/arena/ArenaLayout.h"
#include "ui/arena/ArenaNames.h"
#include "ui/arena/BoardMinigame.h"
#include "ui/arena/MoneyAutoGen.h"
#include "ui/settings/AudioManager.h"

namespace {

const Color kClockWhite = Color::white();
const Color kClockRed{1, 0.25f, 0.2f, 1};

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

std::string EarnPlayer::ClockSeconds(float time) {
    // Fractions are cut off and anything below zero shows as zero. A time of 1234.5 reads "12:"
    // here and "34" in ClockHundredths.
    int t = time > 0 ? static_cast<int>(time) : 0;
    return fmt::format("{:02}:", t / 100);
}

std::string EarnPlayer::ClockHundredths(float time) {
    int t = time > 0 ? static_cast<int>(time) : 0;
    return fmt::format("{:02}", t % 100);
}

bool EarnPlayer::ClockIsRed(float time) {
    return time < 1000;
}

void EarnPlayer::ResetPlayer(bool isMan) {
    if (joystick) joystick->gameObject->SetActive(false);
    UseBody(isMan);
    ResetAnimation();
    m_IsRun = false;
    m_IsTimeRun = false;
    m_MoneyEarn = 0;
    m_TotalMoneyEarn = 0;
    m_Velocity = {};
    ShowBanked();
    SetFill();
    m_CurrentTime = kStartTime;
    // ShowClock skips a value it has already shown; -1 can never be one, so the texts are certain
    // to be redrawn for the new game.
    m_ShownClock = -1;
    ShowClock();
    Show(m_TutBtn, true);
    Transform* board = transform->parent();
    PlaceAt(board ? board->position() : Vector3::zero());
    ClearAll();
    m_DeadByCar = true;  // even during the countdown, as the game has it
}

void EarnPlayer::StartPlaying() {
    if (joystick) joystick->gameObject->SetActive(true);
    m_IsRun = true;
    m_IsTimeRun = true;
}

void EarnPlayer::Update() {
    const float dt = Time::deltaTime();
    Vector3 walk = m_IsRun ? Movement(dt) : Vector3::zero();
    // The fall is added even when walking is off, so the body still drops during the countdown and
    // after the end.
    MoveBy(walk + Fall(dt));
    if (m_IsTimeRun) Clock(dt);
}

// An active joystick that is held wins over the keys. The run animation and m_Moving change only
// when walking starts or stops, not on each frame.
Vector3 EarnPlayer::Movement(float dt) {
    Vector2 stick;
    bool held = false;
    if (joystick && joystick->isActiveAndEnabled() && joystick->isHeld()) {
        held = true;
        stick = joystick->Direction();
    } else {
        // The desktop's keys, as a convenience: arrows and WASD.
        Vector2 keys{Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
        if (keys.x != 0 || keys.y != 0) {
            held = true;
            float length = keys.magnitude();
            // Two keys together would be faster than one: (1, 1) has length 1.41 and is cut to
            // about (0.71, 0.71). Shorter inputs keep their length and walk slower.
            stick = length > 1 ? keys / length : keys;
        }
    }
    if (!held) {
        if (m_Moving) SetRunAnim(false);
        m_Moving = false;
        return Vector3::zero();
    }
    Show(m_TutBtn, false);
    if (!m_Moving) SetRunAnim(true);
    m_Moving = true;
    // The stick is read relative to the camera, so up on the stick is away from the viewer; world
    // axes stand in when no camera is set.
    Vector3 right = cameraMain ? cameraMain->transform->right() : Vector3::right();
    Vector3 forward = cameraMain ? cameraMain->transform->forward() : Vector3::forward();
    Vector3 move = (right * stick.x + forward * stick.y) * (speed * dt);
    // Dropping y keeps the camera's tilt from pushing the player up or down.
    move.y = 0;
    // A zero step has no direction to look along, so the player keeps its last facing.
    if (move.sqrMagnitude() > 0) transform->SetRotation(Quaternion::LookRotation(move.normalized()));
    return move;
}

void EarnPlayer::Clock(float dt) {
    // The clock counts hundredths, so 6000 lasts sixty seconds whatever the frame rate.
    m_CurrentTime -= 100 * dt;
    if (m_CurrentTime > 0) {
        ShowClock();
        return;
    }
    // Set to exactly zero before the last redraw, since a long frame can overshoot.
    m_CurrentTime = 0;
    ShowClock();
    TimeUp();
}

void EarnPlayer::ShowClock() {
    // The texts change a hundred times a second at most, not every frame.
    const int shown = m_CurrentTime > 0 ? static_cast<int>(m_CurrentTime) : 0;
    if (shown == m_ShownClock) return;
    m_ShownClock = shown;
    const Color c = ClockIsRed(m_CurrentTime) ? kClockRed : kClockWhite;
    if (timeDownText) {
        timeDownText->text = ClockSeconds(m_CurrentTime);
        timeDownText->color = c;
    }
    if (timeDownTexts) {
        timeDownTexts->text = ClockHundredths(m_CurrentTime);
        timeDownTexts->color = c;
    }
}

void EarnPlayer::ShowBanked() {
    if (m_TextMoneyEarn)
        m_TextMoneyEarn->text = fmt::format("{}$", m_TotalMoneyEarn * ArenaLayout::kUnitValue);
}

void EarnPlayer::SetFill() {
    if (m_FillBar) m_FillBar->SetFillAmount(static_cast<float>(m_MoneyEarn) / ArenaLayout::kHandsFull);
}

// Bills still in the hands are dropped unpaid. Clearing m_IsTimeRun keeps Update from coming back
// here, so the result is reported once per game.
void EarnPlayer::TimeUp() {
    m_IsRun = false;
    m_Moving = false;
    if (BoardMinigame* board = BoardMinigame::Instance())
        board->Result(m_TotalMoneyEarn * ArenaLayout::kUnitValue);
    DropHandBills();
    m_MoneyEarn = 0;
    SetFill();
    ResetAnimation();
    m_IsTimeRun = false;
    m_DeadByCar = false;
}

void EarnPlayer::PickUp(MoneyAutoGen* pile) {
    if (!TakePile(pile)) return;
    SetFill();
    // The bills in the hands are only for show; the bar and the payment go by the unit counts.
    AddHandBillsOverTime(pile->numMoney * ArenaLayout::kBillsPerUnitInHands, 0.02f);
}

void EarnPlayer::Bank() {
    if (!BankCarried()) return;
    ShowBanked();
    SetFill();
}

void EarnPlayer::OnKnockedDown() {
    // Input held after the knock-down then counts as a fresh start and sets the run animation
    // again.
    m_Moving = false;
    SetFill();
}
