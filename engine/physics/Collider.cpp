#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/World.h"

using physics_detail::World;

// The core calls OnDisable before OnDestroy and before the memory goes; the destructor is the
// last guard so that Bullet never keeps a pointer to a dead collider.
Collider::~Collider() {
    if (World* w = World::Existing()) w->Unregister(this, false);
}

void Collider::OnEnable() {
    World::Get().Register(this);
}

void Collider::OnDisable() {
    if (World* w = World::Existing()) w->Unregister(this);
}

void Collider::OnDestroy() {
    if (World* w = World::Existing()) w->Unregister(this);
}

int Collider::layer() const {
    return gameObject ? gameObject->layer : 0;
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!gameObject) return nullptr;
    Rigidbody* rb = gameObject->GetComponent<Rigidbody>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

Bounds Collider::bounds() const {
    physics_detail::ColliderState* cs = m_state;
    if (!cs || !cs->shape)
        return Bounds(transform ? transform->position() : Vector3::zero(), Vector3::zero());
    World::Get().Sync(World::SyncLevel::Transforms);
    World::Get().SyncCollider(*cs);
    btVector3 lo, hi;
    cs->shape->getAabb(World::Get().PoseOf(*cs), lo, hi);
    Vector3 a = physics_detail::FromBt(lo), b = physics_detail::FromBt(hi);
    return Bounds((a + b) * 0.5f, b - a);
}
