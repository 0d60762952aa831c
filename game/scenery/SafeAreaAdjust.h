#pragma once
// Moves an interface element clear of a screen cut-out when it starts: with posAdjust up by the
// safe area's lower edge, else down by two thirds of what the cut-out takes off the top.
#include "engine/core/Component.h"

class SafeAreaAdjust : public Component {
public:
    bool posAdjust = false;

    void Start() override;
};
