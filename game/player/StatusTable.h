#pragma once
// Money earned in a level -> status, bar fill, label colour, animation speed and change sound.
#include "engine/core/Math.h"

struct StatusRow {
    int status = 0;
    float fill = 0;
    Color color;
    float animSpeed = 1;
    const char* changeSound = "";
};

StatusRow EvaluateStatus(int money);
// The colour and animation speed of a status look 0..4 (row of the table); status 0 for others.
StatusRow StatusRowOf(int status);

// Money a start with the Decent status gives (and starting as a hobo takes back): 130 notes, in
// the Decent band (1052 to 1578) with 24 notes of flight in hand before it falls to Poor.
inline constexpr int kDecentStartBonus = 1300;
