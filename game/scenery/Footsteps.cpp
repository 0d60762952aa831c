/*
 * Plays footstep one-shots in two ways: from named animation events, and from a countdown that
 * runs while a movement axis is off zero.
 */
#include "game/scenery/Footsteps.h"

#include "engine/gui/Input.h"
#include "engine/time/Time.h"
#include "ui/settings/AudioManager.h"

void RunSound::PlayWalk_1() {
    AudioManager::Instance()->PlayOneShot("walk_1", volume);
}

void RunSound::PlayWalk_2() {
    AudioManager::Instance()->PlayOneShot("walk_2", volume);
}

void RunSound::OnAnimationEvent(const AnimationEvent& e) {
    if (e.functionName == "PlayWalk_1")
        PlayWalk_1();
    else if (e.functionName == "PlayWalk_2")
        PlayWalk_2();
}

void StepSounds::Update() {
    bool moving = Input::GetAxis("Horizontal") != 0 || Input::GetAxis("Vertical") != 0;
    if (!moving) {
        m_Playing = false;
        return;
    }
    if (!m_Playing) {
        m_Playing = true;
        // Zero lets the first step sound in the frame the movement starts, not one interval later.
        m_Next = 0;
    }
    m_Next -= Time::deltaTime();
    if (m_Next > 0) return;
    m_Next = interval;
    // The count is not reset by a stop, so the two sounds keep alternating across pauses.
    AudioManager::Instance()->PlayOneShot(m_Steps++ % 2 ? "walk_2" : "walk_1", volume);
}
