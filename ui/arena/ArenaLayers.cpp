#include "ui/arena/ArenaLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace ArenaLayers {

void Register() {
    LayerMask::SetLayerName(Arena, "Arena");
    LayerMask::SetLayerName(Car, "ArenaCar");
    // The level's layers by name, so that their numbers stay the level's business.
    for (const char* name : {"Ground", "Player", "Obstacle", "Track", "Scenery"}) {
        int level = LayerMask::NameToLayer(name);
        if (level < 0) continue;
        Physics::IgnoreLayerCollision(Arena, level);
        Physics::IgnoreLayerCollision(Car, level);
    }
}

}  // namespace ArenaLayers
