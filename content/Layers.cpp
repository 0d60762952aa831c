/*
 * Names the physics layers declared in the header and switches off collisions between chosen
 * pairs, so one call sets up the whole arrangement. Pairs not listed here stay as the engine has
 * them.
 */
#include "content/Layers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace Content::Layers {

void RegisterLayers() {
    LayerMask::SetLayerName(Ground, "Ground");
    LayerMask::SetLayerName(Player, "Player");
    LayerMask::SetLayerName(Obstacle, "Obstacle");
    LayerMask::SetLayerName(Track, "Track");
    LayerMask::SetLayerName(Ragdoll, "Ragdoll");
    LayerMask::SetLayerName(Fx, "Fx");
    LayerMask::SetLayerName(Scenery, "Scenery");
    // A ragdoll inside the runner's capsule must neither push it nor fire its track triggers.
    Physics::IgnoreLayerCollision(Ragdoll, Player);
    Physics::IgnoreLayerCollision(Ragdoll, Track);
    // Covers all 32 layer indices, Fx itself included, so effects collide with nothing.
    for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(Fx, layer);
    Physics::IgnoreLayerCollision(Scenery, Player);
    Physics::IgnoreLayerCollision(Scenery, Track);
    Physics::IgnoreLayerCollision(Track, Ground);
    Physics::IgnoreLayerCollision(Track, Obstacle);
    Physics::IgnoreLayerCollision(Track, Track);
}

}  // namespace Content::Layers
