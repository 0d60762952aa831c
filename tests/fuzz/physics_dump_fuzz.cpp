// bench/floor's physics dumps. What must hold: no crash; a dump that reads has a runner and
// colliders and steps inside the ranges the reader promises, and one that does not names its line.
#include <cmath>

#include "engine/physics/PhysicsDump.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    PhysicsDump dump;
    std::string error;
    if (!ReadPhysicsDump(fuzz::Text(data, size), dump, error)) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0, "an error that names no line: " + error);
        return 0;
    }
    FUZZ_CHECK(dump.capsuleRadius > 0 && dump.capsuleRadius <= 1e6f, "a runner of no size");
    for (const DumpedCollider& c : dump.colliders) {
        FUZZ_CHECK(c.layer >= 0 && c.layer <= 31 && c.axis >= 0 && c.axis <= 2,
                   "a layer or axis out of range");
        FUZZ_CHECK(std::isfinite(c.position.x + c.position.y + c.position.z), "a collider nowhere");
        FUZZ_CHECK(c.dims.x > 0 && c.dims.x <= 1e6f && std::isfinite(c.margin), "a collider of no size");
    }
    for (Vector3 p : dump.steps) FUZZ_CHECK(std::isfinite(p.x + p.y + p.z), "a step nowhere");
    // What reads writes out and reads again the same.
    PhysicsDump again;
    FUZZ_CHECK(ReadPhysicsDump(WritePhysicsDump(dump), again, error),
               "a written dump that does not read: " + error);
    FUZZ_CHECK(again.colliders.size() == dump.colliders.size() && again.steps.size() == dump.steps.size(),
               "a written dump that reads differently");
    return 0;
}
