#pragma once
// Queries and the step of the one physics world (Bullet underneath).
#include <vector>

#include "engine/core/Math.h"

class Collider;
class CharacterController;
struct DumpedCollider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

class Physics {
public:
    static constexpr int kDefaultRaycastLayers = ~0;
    static constexpr int kAllLayers = ~0;
    // Read at every step.
    static Vector3 gravity;

    // Colliders whose shape overlaps the sphere (an exact test, not only their boxes), in the
    // order they entered the world.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                int layerMask = kDefaultRaycastLayers,
                                                bool includeTriggers = false);
    static bool CheckSphere(Vector3 center, float radius, int layerMask = kDefaultRaycastLayers,
                            bool includeTriggers = false);
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::identity(),
                                             int layerMask = kDefaultRaycastLayers,
                                             bool includeTriggers = false);
    // The nearest hit; a collider the ray starts inside is not hit.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = 1e6f,
                        int layerMask = kDefaultRaycastLayers, bool includeTriggers = false);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = 1e6f,
                        int layerMask = kDefaultRaycastLayers, bool includeTriggers = false);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = 1e6f,
                                              int layerMask = kDefaultRaycastLayers,
                                              bool includeTriggers = false);

    // Colliders of the two layers neither block each other nor meet as triggers (queries and
    // masks are not affected).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Queries and moves see moved, enabled and disabled colliders at once, and the fields of a
    // collider added in the same frame. A field changed later by code (size, radius, center,
    // isTrigger, the object's layer) is read at the next step for controllers, colliders on
    // rigidbodies and colliders that moved, within eight steps for a collider at rest, and at
    // once after this call. Rigidbody settings are read every step and by every Rigidbody call.
    static void SyncTransforms();

    // What is in the world, as Bullet has it (for bench/floor): every collider but controllers.
    static std::vector<DumpedCollider> DumpColliders();
    // A controller's swept capsule: its centre, radius and half height; false out of the world.
    static bool ControllerCapsule(CharacterController* controller, Vector3& centre, float& radius,
                                  float& halfHeight);

    // Frame loop only: one fixed step (sync moved colliders, step bodies, trigger enter/exit).
    static void Simulate(float dt);
    // Drops the world and every collider in it, and restores gravity and the layer matrix.
    static void Reset();
};
