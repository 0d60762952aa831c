#pragma once
// A headless scene with helpers that build boxes, triggers and controllers.
#include <string>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

inline std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->gameObject->name);
    return out;
}

// Records trigger calls as "Enter:<other object>" and "Exit:...", and controller hits as
// "Hit:<tag>" when asked to.
struct ContactLog : Component {
    bool hits = false;
    std::vector<std::string> events;
    void OnTriggerEnter(Collider* other) override { events.push_back("Enter:" + other->gameObject->name); }
    void OnTriggerExit(Collider* other) override { events.push_back("Exit:" + other->gameObject->name); }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        if (hits) events.push_back("Hit:" + hit.gameObject()->tag);
    }
    int Count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }
};

// Moves its controller by a fixed amount every physics step, like a runner.
struct Walker : Component {
    Vector3 perStep;
    void FixedUpdate() override { GetComponent<CharacterController>()->Move(perStep); }
};

class PhysicsTest : public EngineTest {
protected:
    GameObject* Box(const std::string& name, Vector3 position, Vector3 size, std::string tag = "Untagged",
                    int layer = 0, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->tag = std::move(tag);
        go->layer = layer;
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    GameObject* Trigger(const std::string& name, Vector3 position, Vector3 size,
                        std::string tag = "Untagged") {
        return Box(name, position, size, std::move(tag), 0, true);
    }
    // A floor whose top is at y = 0.
    GameObject* Floor(float halfSize = 50) {
        return Box("Floor", {0, -0.5f, 0}, {2 * halfSize, 1, 2 * halfSize}, "Ground");
    }

    // A standing controller: the capsule's centre is `height / 2` above the transform.
    CharacterController* Controller(Vector3 feet, float height = 2, float radius = 0.5f) {
        GameObject* go = GameObject::Create("Player");
        go->tag = "Player";
        go->transform()->SetPosition(feet);
        auto* cc = go->AddComponent<CharacterController>();
        cc->height = height;
        cc->radius = radius;
        cc->center = {0, height / 2, 0};
        return cc;
    }

    // Gravity-like fall until the controller lands (or the step budget ends).
    void Settle(CharacterController* cc, int steps = 100) {
        for (int i = 0; i < steps; ++i) cc->Move({0, -0.2f, 0});
    }
};
