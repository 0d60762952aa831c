/*
 * Checks that a component takes part only in the frame phases whose methods its class overrides.
 * framePhases gives these as a bit mask, and a scene keeps one list of components per phase. The
 * lists follow an object as it is switched off and on, moved to the persistent scene or destroyed.
 * Within a phase, components run in creation order, and a phase finishes for all of them before
 * the next begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/ParticleSystem.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

// Shared by the tests here and not cleared by a fixture, so a test that compares it must empty it
// first.
std::vector<std::string> g_calls;

// Awake is overridden to show that a method outside the three frame phases sets no bit.
struct Quiet : Component {
    void Awake() override {}
};
struct Updater : Component {
    std::string id;
    void Update() override { g_calls.push_back(id + ".Update"); }
};
struct AllPhases : Component {
    std::string id;
    void FixedUpdate() override { g_calls.push_back(id + ".Fixed"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".Late"); }
};
// Overrides found anywhere between Component and the class added.
struct LateBase : Component {
    // The empty body still counts: what matters is that the method is overridden, not what it
    // does.
    void LateUpdate() override {}
};
struct LateAndFixed : LateBase {
    void FixedUpdate() override {}
};
// Declares nothing itself, so both of its phases have to be found further up, one in each base.
struct InheritsOnly : LateAndFixed {};

TEST_F(EngineTest, FramePhasesComeFromTheMethodsAClassOverrides) {
    GameObject* go = GameObject::Create("go");
    struct Case {
        const char* what;
        uint8_t got, want;
    };
    const Case cases[] = {
        {"no frame method", go->AddComponent<Quiet>()->framePhases(), 0},
        {"Update only", go->AddComponent<Updater>()->framePhases(), kPhaseUpdate},
        {"all three", go->AddComponent<AllPhases>()->framePhases(),
         kPhaseFixedUpdate | kPhaseUpdate | kPhaseLateUpdate},
        {"base and own", go->AddComponent<LateAndFixed>()->framePhases(),
         kPhaseFixedUpdate | kPhaseLateUpdate},
        {"inherited", go->AddComponent<InheritsOnly>()->framePhases(), kPhaseFixedUpdate | kPhaseLateUpdate},
        {"transform, made with the object", go->transform()->framePhases(), 0},
        {"collider", go->AddComponent<BoxCollider>()->framePhases(), 0},
        {"image", go->AddComponent<Image>()->framePhases(), 0},
        {"button (a selectable's look)", go->AddComponent<Button>()->framePhases(), kPhaseLateUpdate},
        {"particles", go->AddComponent<ParticleSystem>()->framePhases(), kPhaseUpdate},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(EngineTest, PhaseListsHoldOnlyTheComponentsThatOverrideThePhase) {
    Scene* scene = SceneManager::GetActiveScene();
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Quiet>();
    go->AddComponent<Updater>();
    go->AddComponent<AllPhases>();
    go->AddComponent<BoxCollider>();
    // Quiet and the collider are in no list. AllPhases is in all three and Updater in one, which
    // gives 1, 2 and 1.
    EXPECT_EQ(scene->phaseListSize(kPhaseFixedUpdate), 1u);
    EXPECT_EQ(scene->phaseListSize(kPhaseUpdate), 2u);
    EXPECT_EQ(scene->phaseListSize(kPhaseLateUpdate), 1u);
    go->SetActive(false);
    // The lists change at once on SetActive, without a frame in between.
    EXPECT_EQ(scene->phaseListSize(kPhaseUpdate), 0u);
    go->SetActive(true);
    EXPECT_EQ(scene->phaseListSize(kPhaseUpdate), 2u);
    // Kept across loads: the lists move with the object.
    DontDestroyOnLoad(go);
    Scene* kept = SceneManager::PersistentScene();
    EXPECT_EQ(scene->phaseListSize(kPhaseUpdate), 0u);
    EXPECT_EQ(kept->phaseListSize(kPhaseUpdate), 2u);
    EXPECT_EQ(kept->phaseListSize(kPhaseLateUpdate), 1u);
    Destroy(go);
    // The step lets the destruction take effect before the lists are checked.
    Step();
    for (FramePhase phase : {kPhaseFixedUpdate, kPhaseUpdate, kPhaseLateUpdate})
        EXPECT_EQ(kept->phaseListSize(phase), 0u) << int(phase);
}

// A component switched off and on again keeps its place in every phase.
TEST_F(EngineTest, CreationOrderHoldsInEachPhase) {
    // Both ways of switching off are covered: a and c through the component's own flag, b through
    // its object.
    auto* a = GameObject::Create("a")->AddComponent<AllPhases>();
    a->id = "a";
    auto* b = GameObject::Create("b")->AddComponent<Updater>();
    b->id = "b";
    auto* c = GameObject::Create("c")->AddComponent<AllPhases>();
    c->id = "c";
    Step();
    a->SetEnabled(false);
    b->gameObject->SetActive(false);
    c->SetEnabled(false);
    // A whole frame passes with all three off, so returning to the old order cannot rest on their
    // never having left.
    Step();
    // Back in the opposite order.
    c->SetEnabled(true);
    b->gameObject->SetActive(true);
    a->SetEnabled(true);
    // Drops what the earlier steps recorded, leaving only the frame under test.
    g_calls.clear();
    engine->Frame(Time::fixedDeltaTime());  // exactly one fixed step, whatever was left over
    // Switched on as c, b, a, they still run as a, b, c. Only b is missing from the fixed and late
    // phases, as Updater overrides neither.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Fixed", "c.Fixed", "a.Update", "b.Update", "c.Update",
                                                 "a.Late", "c.Late"}));
}

}  // namespace
