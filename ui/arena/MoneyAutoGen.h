#pragma once
// A money pile of the arena: its id (1-based), the units a character carries away, and its shown
// part (the bundles and the "Money" trigger). Taken, it hides and comes back after respawnTime.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class GameObject;

class MoneyAutoGen : public Component {
public:
    int id = 0;
    int numMoney = 1;
    float respawnTime = 5;
    GameObject* pile = nullptr;  // a child; the trigger is on it

    bool visible() const;
    void Take();
    // Every pile is out again each time the arena is shown.
    void OnEnable() override;

private:
    Routine Respawn(int generation);
    int m_Generation = 0;
};
