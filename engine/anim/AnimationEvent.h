#pragma once
// Events placed on animator states: when a state's time passes one, the animator hands it to every
// component of its object that implements AnimationEventReceiver; each picks the functions it knows.
#include <string>

struct AnimationEvent {
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    std::string stateName;
    int layer = 0;
    float time = 0;  // seconds into the state
};

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};
