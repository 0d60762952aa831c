#pragma once
// A car of the arena's road: from A it drives each leg of the loop at moveSpeed and turns towards
// the next corner in rotationSpeed seconds, both linear, and after E to A it is removed. Corners
// are in its parent's space (the road's).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/pool/Poolable.h"
#include "engine/tween/Tween.h"

class Car : public Component, public IPoolable {
public:
    std::vector<Vector3> corners;
    float moveSpeed = 6;
    float rotationSpeed = 0.25f;

    // The heading about the vertical axis on a leg: the angle between the leg and the road's
    // right axis, negated when the leg goes towards +z (the models' noses point along +x).
    static float Heading(Vector3 from, Vector3 to);
    // Seconds from A round to A.
    float LoopTime() const;

    // Starts at A facing B; `done` runs once the loop is driven.
    void Drive(std::function<void(Car*)> done);
    bool driving() const { return m_Drive.IsActive(); }

    void OnDespawned() override;

private:
    Sequence m_Drive;
};
