// A body's compound follows the size fields of its colliders, whenever they are set.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

// The top of whatever a downward ray meets at (x, z), or -1 for nothing.
float TopAt(float x, float z) {
    RaycastHit hit;
    return Physics::Raycast({x, 20, z}, {0, -1, 0}, hit) ? hit.point.y : -1.0f;
}

enum class Order { ColliderFirst, BodyFirst };

// A kinematic body at (0, 2, 0) whose collider gets its fields from `set` just after
// AddComponent, before or after the Rigidbody arrives.
template <class C>
GameObject* Body(Order order, const std::function<void(C*)>& set) {
    GameObject* go = GameObject::Create("Body");
    go->transform()->SetPosition({0, 2, 0});
    if (order == Order::BodyFirst) go->AddComponent<Rigidbody>()->isKinematic = true;
    set(go->AddComponent<C>());
    if (order == Order::ColliderFirst) go->AddComponent<Rigidbody>()->isKinematic = true;
    return go;
}

struct Case {
    const char* name;
    std::function<GameObject*(Order)> make;
    float top;   // expected top at the centre line
    float edge;  // an x where a unit cube would be met and this shape is not
};

TEST_F(PhysicsTest, BodyShapeFollowsFieldsSetRightAfterAddComponent) {
    const Case cases[] = {
        {"box size",
         [](Order o) { return Body<BoxCollider>(o, [](BoxCollider* b) {
                           b->size = {0.3f, 0.3f, 0.3f};
                       }); },
         2.15f, 0.4f},
        {"box center",
         [](Order o) {
             return Body<BoxCollider>(o, [](BoxCollider* b) {
                 b->size = {0.3f, 0.3f, 0.3f};
                 b->center = {0, 1, 0};
             });
         },
         3.15f, 0.4f},
        {"sphere radius",
         [](Order o) { return Body<SphereCollider>(o, [](SphereCollider* s) { s->radius = 0.2f; }); }, 2.2f,
         0.4f},
        {"capsule",
         [](Order o) {
             return Body<CapsuleCollider>(o, [](CapsuleCollider* c) {
                 c->radius = 0.1f;
                 c->height = 1.0f;
             });
         },
         2.5f, 0.4f},
    };
    for (const Case& c : cases)
        for (Order order : {Order::ColliderFirst, Order::BodyFirst}) {
            SCOPED_TRACE(std::string(c.name) +
                         (order == Order::BodyFirst ? ", body first" : ", collider first"));
            GameObject* go = c.make(order);
            // Before any step: a query sees the new shape at once.
            EXPECT_NEAR(TopAt(0, 0), c.top, 0.02f);
            EXPECT_EQ(TopAt(c.edge, 0), -1.0f);
            Step(1);  // a frame: at 60 fps the first runs no physics step
            EXPECT_NEAR(TopAt(0, 0), c.top, 0.02f);
            EXPECT_EQ(TopAt(c.edge, 0), -1.0f);
            // Moved, then stepped (two frames hold at least one physics step).
            go->transform()->SetPosition({0, 4, 0});
            Step(2);
            EXPECT_NEAR(TopAt(0, 0), c.top + 2, 0.02f);
            EXPECT_EQ(TopAt(c.edge, 0), -1.0f);
            Destroy(go);
            Step(1);
        }
}

TEST_F(PhysicsTest, LiveBodyShapeFollowsLaterEdits) {
    Floor();
    GameObject* go = GameObject::Create("Crate");
    go->transform()->SetPosition({0, 1, 0});
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {0.3f, 0.3f, 0.3f};
    auto* rb = go->AddComponent<Rigidbody>();
    rb->freezeRotation = true;
    Step(120);
    // A dynamic body lands on its real size, not on a unit cube.
    EXPECT_NEAR(go->transform()->position().y, 0.15f, 0.02f);

    // Edits on a live body take effect at its next physics step.
    box->size = {1, 2, 1};
    Step(2);
    EXPECT_NEAR(TopAt(0, 0) - go->transform()->position().y, 1.0f, 0.02f);
    Step(120);
    EXPECT_NEAR(go->transform()->position().y, 1.0f, 0.02f);

    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->radius = 0.25f;
    sphere->center = {0, 2, 0};
    Step(2);
    EXPECT_NEAR(TopAt(0, 0) - go->transform()->position().y, 2.25f, 0.02f);
    sphere->radius = 0.5f;
    Step(2);
    EXPECT_NEAR(TopAt(0, 0) - go->transform()->position().y, 2.5f, 0.02f);
}

}  // namespace
