// The physics floor of a level: only the Bullet work its run needs, timed. It reads what
// `notedash --dump-physics FILE` wrote (the level's colliders and the runner's capsule at every
// fixed step), and for each step sweeps the capsule from where it was to where it is against the
// solids and tests it, as a ghost, against the triggers. The game's time over this one is what the
// game costs beyond Bullet.
//
//   floor DUMP [--repeat N]     prints colliders, steps, hits, and the median time of N replays
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/PhysicsDump.h"

namespace {

btVector3 Bt(Vector3 v) {
    return {v.x, v.y, v.z};
}

// Bullet keeps raw pointers to the shapes and objects, and holding each through a unique_ptr keeps
// its address fixed while the vectors grow.
struct Floor {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::unique_ptr<btCapsuleShape> capsule;
    btCollisionObject runner;

    explicit Floor(const PhysicsDump& d) {
        for (const DumpedCollider& c : d.colliders) {
            std::unique_ptr<btCollisionShape> shape;
            switch (c.shape) {
                case DumpedCollider::Shape::Box:
                    // Half extents net of the margin they were made with.
                    shape =
                        std::make_unique<btBoxShape>(Bt(c.dims) + btVector3(c.margin, c.margin, c.margin));
                    break;
                case DumpedCollider::Shape::Sphere:
                    shape = std::make_unique<btSphereShape>(c.dims.x);
                    break;
                // The dump holds the radius and half the length of the straight part; Bullet wants
                // the whole length between the cap centres, hence the doubling. Radius 0.3 and
                // half length 0.56 give 1.12, and 1.72 from tip to tip. An axis other than 0 or 2
                // means upright.
                case DumpedCollider::Shape::Capsule:
                    if (c.axis == 0)
                        shape = std::make_unique<btCapsuleShapeX>(c.dims.x, 2 * c.dims.y);
                    else if (c.axis == 2)
                        shape = std::make_unique<btCapsuleShapeZ>(c.dims.x, 2 * c.dims.y);
                    else
                        shape = std::make_unique<btCapsuleShape>(c.dims.x, 2 * c.dims.y);
                    break;
            }
            // For a box, Bullet keeps the outer size and recomputes the core when the margin
            // changes. Dims of 0.96 with margin 0.04 are built as 1.0 and stay 1.0 outside.
            shape->setMargin(c.margin);
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(shape.get());
            obj->setWorldTransform(btTransform(
                btQuaternion(c.rotation.x, c.rotation.y, c.rotation.z, c.rotation.w), Bt(c.position)));
            if (c.trigger) obj->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // setCollisionFlags replaces the whole set, so the static bit is OR-ed in to keep the
            // no-response bit of a trigger. Sweep and Ghost tell solids from triggers by that bit
            // alone.
            obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
            // Adding the object computes its broadphase box from its current transform, so shape
            // and transform must be set by now.
            world.addCollisionObject(obj.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(obj));
        }
        capsule = std::make_unique<btCapsuleShape>(d.capsuleRadius, 2 * d.capsuleHalfHeight);
        runner.setCollisionShape(capsule.get());
        runner.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(&runner);
    }
};

// Solids only, never the runner itself.
struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    Sweep(const btVector3& a, const btVector3& b, const btCollisionObject* s)
        : ClosestConvexResultCallback(a, b), self(s) {}
    // This replaces Bullet's group and mask filter. The runner is left out by its address as well
    // as by its no-response flag, so the sweep cannot start inside its own capsule.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return obj != self && obj->hasContactResponse();
    }
};

// Triggers only: the ghost's overlaps.
struct Ghost : btCollisionWorld::ContactResultCallback {
    int touching = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
    }
    // Bullet calls this for each contact point, so one trigger can add more than one to the count.
    // Points at a distance of zero or more are near but do not overlap, and are left out.
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < 0) ++touching;
        return 0;
    }
};

// Totals of one replay: hits counts the steps whose sweep struck a solid, at most one a step, and
// touches counts contact points.
struct Replay {
    double ms = 0;
    long hits = 0;
    long touches = 0;
};

// Each replay builds its own Floor before the clock starts, so building the world is not timed and
// every replay begins from the same state.
Replay Run(const PhysicsDump& d) {
    Floor f(d);
    Replay r;
    const btQuaternion upright(0, 0, 0, 1);
    auto start = std::chrono::steady_clock::now();
    // Starting at the first recorded position leaves the first step nothing to sweep: N steps make
    // at most N - 1 sweeps, but N trigger tests.
    btVector3 at = d.steps.empty() ? btVector3(0, 0, 0) : Bt(d.steps[0]);
    for (Vector3 step : d.steps) {
        btVector3 to = Bt(step);
        if (to != at) {
            Sweep sweep(at, to, &f.runner);
            f.world.convexSweepTest(f.capsule.get(), btTransform(upright, at), btTransform(upright, to),
                                    sweep);
            r.hits += sweep.hasHit();
        }
        f.runner.setWorldTransform(btTransform(upright, to));
        // Setting the transform does not move the runner's box in the broadphase; this does, and
        // its cost is part of the timed work.
        f.world.updateSingleAabb(&f.runner);
        Ghost ghost;
        f.world.contactTest(&f.runner, ghost);
        r.touches += ghost.touching;
        at = to;
    }
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return r;
}

}  // namespace

// Returns 2 for a missing argument, 1 for a dump that cannot be read or parsed, and 0 once the
// line is printed.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: floor DUMP [--repeat N]\n");
        return 2;
    }
    // The loop stops one short so that a value always follows the option. Text that is no number
    // reads as 0 and becomes 1, and 5000 becomes 1000; at least one replay means the median below
    // has an element to pick.
    int repeat = 5;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--repeat") repeat = std::clamp(std::atoi(argv[i + 1]), 1, 1000);
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "floor: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    PhysicsDump dump;
    std::string error;
    if (!ReadPhysicsDump(text.str(), dump, error)) {
        std::fprintf(stderr, "floor: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::vector<double> times;
    Replay last;
    for (int i = 0; i < repeat; ++i) {
        last = Run(dump);
        times.push_back(last.ms);
    }
    std::sort(times.begin(), times.end());
    // An even count takes the upper of the two middle times: with 4 replays, index 2.
    const double median = times[times.size() / 2];
    // The counts come from the last replay, the time from all of them. A median of 3 ms over 1500
    // steps prints as 2 microseconds a step; a dump without steps prints 0.
    std::printf("colliders %zu steps %zu sweep_hits %ld trigger_touches %ld floor_ms %.3f us_per_step %.3f\n",
                dump.colliders.size(), dump.steps.size(), last.hits, last.touches, median,
                dump.steps.empty() ? 0.0 : median * 1000 / dump.steps.size());
    return 0;
}
