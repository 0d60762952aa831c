#pragma once
// A temptation: two figures, the one of the other sex than the player is shown.
// Template must set: m_BG (index 0 shown for a woman player, 1 for a man), each with an Animator.
#include <vector>

#include "engine/core/Component.h"

class Animator;
class GameObject;

class HotBG : public Component {
public:
    std::vector<GameObject*> m_BG;
    Animator* anim = nullptr;

    void SetModel(bool isMan);
};
