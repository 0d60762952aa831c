#pragma once
// Data-only track components read by the runner's triggers.
// ObjectItem (tag "Item"): moneyUpdate (negative takes money), nameSound, PlayEmoji.
// ClothesObj (tag "Item", no ObjectItem): id of the status look it puts on.
// Slide (collider tagged "Slide" on a child): m_Path, ordered world points.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Transform;

class ObjectItem : public Component {
public:
    int moneyUpdate = 0;
    std::string nameSound;
    bool PlayEmoji = true;
};

class ClothesObj : public Component {
public:
    int id = 0;
};

class Slide : public Component {
public:
    // Path points as transforms (children placed on the template) or fixed world points.
    std::vector<Transform*> m_Path;
    // World positions of m_Path, in order.
    std::vector<Vector3> PathPoints() const;
};
