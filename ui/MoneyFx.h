#pragma once
// The shared coin effect. Stand-in: plays the coin sound, no coins fly yet.
#include "engine/core/Math.h"

class MoneyFx {
public:
    static MoneyFx* Instance();
    void PlayFx3(Vector3 position);
    int playCount = 0;
};
