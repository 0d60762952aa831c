#pragma once
// Footsteps.
//   RunSound: the running clips' events PlayWalk_1 and PlayWalk_2 play "walk_1" and "walk_2".
//   StepSounds: while the "Horizontal" or "Vertical" axis is off zero (an on-screen joystick sets
//   them) its steps sound, and they stop when both are back at zero. The engine's sources share
//   one music channel, so the steps are one-shots on the source's beat rather than a looping clip.
#include <string>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"

class RunSound : public Component, public AnimationEventReceiver {
public:
    float volume = 0.5f;

    void PlayWalk_1();
    void PlayWalk_2();
    void OnAnimationEvent(const AnimationEvent& e) override;
};

class StepSounds : public Component {
public:
    float interval = 0.32f;  // seconds between steps
    float volume = 0.5f;

    void Update() override;
    bool isPlaying() const { return m_Playing; }
    int steps() const { return m_Steps; }

private:
    bool m_Playing = false;
    float m_Next = 0;
    int m_Steps = 0;
};
