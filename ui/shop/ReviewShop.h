#pragma once
// The skin shop's turntable on the character: while enabled, every m_TimeUpdate seconds of game
// time the preview moves on to the next status look (0 to 4, then 0 again) with the star effect.
// On a child of the runner; disabled until the shop opens.
#include "engine/core/Component.h"

class PlayerController;

class ReviewShop : public Component {
public:
    float m_TimeUpdate = 1.5f;
    int m_IdClothes = 0;

    void Awake() override;
    void Update() override;
    // Back to look 0, a full period until the next.
    void Init();

private:
    PlayerController* m_Player = nullptr;
    float m_Time = 0;
};
