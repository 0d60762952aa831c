#pragma once
// --dump-physics FILE: records what the level asks of physics for bench/floor, from the first fixed
// step the runner's controller is in the world (the run): the colliders then, and the controller's
// capsule at every step of the run. Written when the recorder goes (the end of the run). It only
// reads, so the run is the same as without it.
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsDump.h"

class PhysicsRecorder : public Component {
public:
    std::string file;

    void FixedUpdate() override;
    void OnDestroy() override;
    const PhysicsDump& dump() const { return m_Dump; }

private:
    PhysicsDump m_Dump;
    bool m_Started = false;
    bool m_Written = false;
};
