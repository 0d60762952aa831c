/*
 * Passes a component's calls on to its Bullet body, which is looked up afresh through the World on
 * each call. Velocity, force and sleep calls work on the body, while position and rotation go
 * through the transform. Changes to motion apply only to dynamic bodies and are silently dropped
 * for kinematic ones or when there is no body. Enabling the component creates the world if needed;
 * the other calls use only one that exists.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/detail/World.h"

using namespace physics_detail;

namespace {

// The Bullet body, built now if its object changed since the last step; null while the
// component is out of the world.
btRigidBody* BodyOf(Rigidbody* rb) {
    World* w = World::Existing();
    if (!w) return nullptr;
    BodyState* bs = w->EnsureBody(rb);
    return bs ? bs->body.get() : nullptr;
}

// Accepts null, so callers can pass the result of BodyOf straight in.
bool IsDynamic(const btRigidBody* b) {
    return b && !b->isStaticOrKinematicObject();
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (World* w = World::Existing()) w->Unregister(this, false);
}

void Rigidbody::OnEnable() {
    World::Get().Register(this);
}

void Rigidbody::OnDisable() {
    if (World* w = World::Existing()) w->Unregister(this);
}

void Rigidbody::OnDestroy() {
    if (World* w = World::Existing()) w->Unregister(this);
}

Vector3 Rigidbody::velocity() const {
    // Looking up the body may build it, which needs a non-const component even for a read.
    btRigidBody* b = BodyOf(const_cast<Rigidbody*>(this));
    return b ? FromBt(b->getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::SetVelocity(Vector3 v) {
    btRigidBody* b = BodyOf(this);
    if (!IsDynamic(b)) return;
    b->setLinearVelocity(ToBt(v));
    // A sleeping body is not moved by the step, so without the wake-up the new velocity would have
    // no effect until something else woke it.
    b->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* b = BodyOf(const_cast<Rigidbody*>(this));
    return b ? FromBt(b->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    btRigidBody* b = BodyOf(this);
    if (!IsDynamic(b)) return;
    b->setAngularVelocity(ToBt(w));
    b->activate(true);
}

Vector3 Rigidbody::position() const {
    return transform->position();
}

Quaternion Rigidbody::rotation() const {
    return transform->rotation();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* b = BodyOf(this);
    if (!IsDynamic(b)) return;
    btVector3 f = ToBt(force);
    // Frozen axes take no push.
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so dividing by the inverse mass first cancels
            // that out: at mass 2 an acceleration of 3 becomes 3 / 0.5 = 6. IsDynamic has already
            // ruled out bodies whose inverse mass is 0.
            b->applyCentralForce(f / b->getInvMass());
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Bullet applies the linear factor to forces and impulses itself, but not to a
            // velocity set directly, so it is multiplied in here.
            b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* b = BodyOf(this);
    if (!IsDynamic(b)) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia tensor gives the inertia in world space, which turns
            // the wanted angular acceleration into a torque.
            b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::MovePosition(Vector3 p) {
    // Writes the same transform that position() reads, and makes no Bullet call of its own.
    transform->SetPosition(p);
}

void Rigidbody::MoveRotation(Quaternion q) {
    transform->SetRotation(q);
}

void Rigidbody::Sleep() {
    btRigidBody* b = BodyOf(this);
    if (!IsDynamic(b)) return;
    // The velocities are cleared before the state changes, so a body woken later does not carry on
    // with its old motion.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BodyOf(this)) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = BodyOf(const_cast<Rigidbody*>(this));
    // A kinematic body, or a component with no body, reports false.
    return IsDynamic(b) && !b->isActive();
}
