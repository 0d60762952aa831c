/*
 * Cuts the arena's three physics layers off from the level's layers, which are looked up by name,
 * and from the meetings the cars do not need.
 */
#include "ui/arena/ArenaLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace ArenaLayers {

void Register() {
    LayerMask::SetLayerName(Arena, "Arena");
    LayerMask::SetLayerName(Car, "ArenaCar");
    LayerMask::SetLayerName(Ground, "ArenaGround");
    // The level's layers by name, so that their numbers stay the level's business.
    for (const char* name : {"Ground", "Player", "Obstacle", "Track", "Scenery"}) {
        int level = LayerMask::NameToLayer(name);
        // A name the level does not define gives a negative number, which must not reach the
        // collision table.
        if (level < 0) continue;
        for (int own : {Arena, Car, Ground}) Physics::IgnoreLayerCollision(own, level);
    }
    Physics::IgnoreLayerCollision(Car, Ground);
    Physics::IgnoreLayerCollision(Car, Car);
    if (int bones = LayerMask::NameToLayer("Ragdoll"); bones >= 0) Physics::IgnoreLayerCollision(Car, bones);
}

}  // namespace ArenaLayers
