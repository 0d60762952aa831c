#pragma once
// What a shop skin adds to a figure: a hat, glasses, a prop, each named in the characters table
// ("cowboy", "shades", "guitar" ...), built from primitives on the figure, and drawn flat on the
// skin's shop tile. An unknown name adds nothing (and is logged once).
#include <string>

#include "engine/core/Math.h"

class Transform;

namespace Content {

struct AccessoryColours {
    Color gear;    // the skin's gear
    Color accent;  // the look's accent
};

struct FigureAnchors {
    Transform* head = nullptr;
    Transform* chest = nullptr;
    Transform* hand = nullptr;  // the right arm's joint
};

void AddAccessory(const FigureAnchors& at, const std::string& kind, const AccessoryColours& colours);

// On a portrait of the given box (anchors 0..1 of a square), in front of the body or behind it.
void AddAccessoryPicture(Transform* portrait, const std::string& kind, const AccessoryColours& colours,
                         bool behind);

// Every accessory the builders know, for tests and the table's checks.
bool IsAccessory(const std::string& kind);

}  // namespace Content
