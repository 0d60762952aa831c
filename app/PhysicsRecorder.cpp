/*
 * Samples the centre of the runner's capsule once per fixed step into a dump kept in memory, and
 * writes that dump at most once, on destruction.
 */
#include "app/PhysicsRecorder.h"

#include <fstream>

#include "engine/log/Debug.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/player/PlayerController.h"

void PhysicsRecorder::FixedUpdate() {
    PlayerController* p = PlayerController::Instance();
    if (!p || !p->m_Control) return;
    Vector3 centre;
    float radius = 0, halfHeight = 0;
    if (!Physics::ControllerCapsule(p->m_Control, centre, radius, halfHeight)) return;
    // Colliders and capsule size are taken with the first recorded step only; later steps add just
    // a centre.
    if (!m_Started) {
        m_Started = true;
        m_Dump.colliders = Physics::DumpColliders();
        m_Dump.capsuleRadius = radius;
        m_Dump.capsuleHalfHeight = halfHeight;
    }
    m_Dump.steps.push_back(centre);
}

void PhysicsRecorder::OnDestroy() {
    // Without a file name the dump stays readable through dump().
    if (m_Written || file.empty()) return;
    m_Written = true;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << WritePhysicsDump(m_Dump);
    if (!out) Debug::LogError("Cannot write the physics dump " + file);
}
