#include "game/level/BackdropFollow.h"

#include "engine/core/GameObject.h"

void BackdropFollow::LateUpdate() {
    if (!target) return;
    // The scenery stands hundreds of units away: a lag of a few units is never seen, and moving
    // its many objects every frame would be.
    Vector3 t = target->position();
    Vector3 p = transform->position();
    float dx = t.x - p.x, dz = t.z - p.z;
    if (dx * dx + dz * dz > 12 * 12) transform->SetPosition({t.x, p.y, t.z});
}
