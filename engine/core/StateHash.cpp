/*
 * Digests the running state into three separate hashes, so a difference can be traced to
 * transforms, bodies or random numbers. HashEngineState brings poses up to date, then walks both
 * scenes depth first and feeds each value to a StateHasher, whose result depends on the order of
 * the values.
 */
#include "engine/core/StateHash.h"

#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Presentation.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace {

// splitmix64's finaliser: every input bit reaches every output bit.
uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void HashScene(Scene& scene, StateHasher& transforms, StateHasher& bodies) {
    std::vector<Transform*> stack;
    const auto& roots = scene.RootTransforms();
    // Pushed in reverse so the first root is popped first. Roots A, B with C, D under A are
    // visited as A, C, D, B.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->gameObject;
        // Its children are never pushed, so the whole subtree is left out.
        if (!go->activeInHierarchy() || go->isDestroyed()) continue;
        transforms.AddText(go->name);
        transforms.AddVector(t->position());
        transforms.AddRotation(t->rotation());
        transforms.AddVector(t->localScale());
        for (Rigidbody* rb : go->GetComponents<Rigidbody>()) {
            if (!rb->enabled()) continue;
            bodies.AddText(go->name);
            bodies.AddVector(rb->position());
            bodies.AddRotation(rb->rotation());
            bodies.AddVector(rb->velocity());
            bodies.AddVector(rb->angularVelocity());
            bodies.AddBool(rb->IsSleeping());
        }
        const auto& children = t->children();
        for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(*c);
    }
}

}  // namespace

void StateHasher::AddU64(uint64_t v) {
    // Mix(0) is 0, so without the added constant a zero would not alter m_h before the outer Mix.
    m_h = Mix(m_h ^ Mix(v + 0x9e3779b97f4a7c15ULL));
}

void StateHasher::AddFloat(float v) {
    uint32_t bits;
    if (v == 0) v = 0;  // -0 and 0 are one state
    std::memcpy(&bits, &v, sizeof bits);
    // Only a NaN differs from itself; its payload bits may vary, so one pattern replaces them.
    if (v != v) bits = 0x7fc00000u;
    AddU64(bits);
}

void StateHasher::AddVector(Vector3 v) {
    AddFloat(v.x);
    AddFloat(v.y);
    AddFloat(v.z);
}

void StateHasher::AddRotation(Quaternion q) {
    AddFloat(q.x);
    AddFloat(q.y);
    AddFloat(q.z);
    AddFloat(q.w);
}

void StateHasher::AddText(std::string_view s) {
    // The length keeps neighbouring texts apart: "ab", "c" and "a", "bc" hash differently. "ab"
    // adds 2, then 0x6162.
    AddU64(s.size());
    uint64_t word = 0;
    size_t n = 0;
    for (unsigned char c : s) {
        word = (word << 8) | c;
        if (++n == 8) {
            AddU64(word);
            word = 0;
            n = 0;
        }
    }
    if (n) AddU64(word);
}

EngineStateHash HashEngineState() {
    // Layout and poses are part of the state read here, whether or not a window drew them.
    Presentation::CatchUp();
    StateHasher transforms, bodies, random;
    for (Scene* s : {SceneManager::PersistentScene(), SceneManager::GetActiveScene()})
        if (s) HashScene(*s, transforms, bodies);
    const uint64_t* words = Random::source().state();
    // Reads the words without drawing, so hashing does not shift the game's random numbers.
    for (int i = 0; i < 4; ++i) random.AddU64(words[i]);
    return {transforms.value(), bodies.value(), random.value()};
}

uint64_t CombineHashes(std::initializer_list<uint64_t> parts) {
    StateHasher h;
    for (uint64_t p : parts) h.AddU64(p);
    return h.value();
}

std::string HashHex(uint64_t h) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the lowest digit backwards: 0x2f puts f at 15 and 2 at 14, with zeros before
    // them.
    for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<size_t>(i)] = kDigits[h & 15];
    return out;
}
