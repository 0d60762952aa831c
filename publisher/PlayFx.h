#pragma once
// Three effects placed in a scene, started by animation events.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleSystem.h"

class PlayFx : public Component {
public:
    ParticleSystem* fx1 = nullptr;
    ParticleSystem* fx2 = nullptr;
    ParticleSystem* fx3 = nullptr;


    void PlayFx1() {
        if (fx1) fx1->Play();
    }
    void PlayFx2() {
        if (fx2) fx2->Play();
    }
    void PlayFx3() {
        if (fx3) fx3->Play();
    }
};

// Interface that must not appear on Android: switches its own object off when the scene starts.
class AndroidNoShow : public Component {
public:
    void Start() override { gameObject->SetActive(false); }
};
