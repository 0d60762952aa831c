/*
 * Exercises ObjectPool from first build to scene change, checking object identity, counts, log
 * text and hook order. The fixture registers builder functions under template names and hands them
 * to a pool called "Board"; Spawn runs a builder when nothing is parked, and Despawn parks the
 * object under the pool's root for the next Spawn. Coin components append their hook names to one
 * shared vector, so tests clear it at the point from which they want to compare. Step runs frames,
 * and it comes before scene counts are taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/pool/ObjectPool.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/Poolable.h"
#include "tests/support/EngineFixture.h"

namespace {

// Shared by all coins, and entries don't say which object they came from, so the tests that
// compare the whole list keep to one coin at a time. SetUp empties it because it would otherwise
// carry over from the test before.
std::vector<std::string> g_calls;

// Records its lifecycle; `amount` is set by the builder before Awake.
struct Coin : Component, IPoolable {
    int amount = 0;
    // Starts at -1, which is neither amount's default 0 nor the builder's 10, so "Awake never ran"
    // and "Awake ran too early" give different values.
    int awakeAmount = -1;
    int updates = 0;
    void Awake() override {
        awakeAmount = amount;
        g_calls.push_back("Awake");
    }
    void OnEnable() override { g_calls.push_back("OnEnable"); }
    void OnDisable() override { g_calls.push_back("OnDisable"); }
    void Update() override { ++updates; }
    void OnSpawned() override { g_calls.push_back("OnSpawned"); }
    void OnDespawned() override { g_calls.push_back("OnDespawned"); }
};

// Registry and pool are members, so gtest's new fixture object per test gives each test its own
// pair.
class PoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
        templates.Register("Coin", [] {
            GameObject* root = GameObject::Create("built");
            // The assignment happens after AddComponent returns. It reaches Awake because the pool
            // holds Awake back until the builder is done; an immediate Awake would record 0.
            root->AddComponent<Coin>()->amount = 10;
            GameObject::Create("Mesh", root->transform());
            GameObject::Create("Shadow", root->transform());
            return root;
        });
        templates.Register("Gate", [] { return GameObject::Create("gate"); });
        templates.Register("Bomb", [] { return GameObject::Create("bomb"); });
    }
    void TearDown() override {
        // Releases the pool before the base TearDown. Left to the member's destructor, it would go
        // after TearDown had already finished.
        pool.reset();
        EngineTest::TearDown();
    }
    Scene* scene() { return SceneManager::GetActiveScene(); }

    // Declared before the pool because the pool's constructor takes it, and members are destroyed
    // in reverse order, so the registry outlives the pool. Tests add templates after the pool
    // exists and can still spawn them.
    TemplateRegistry templates;
    std::unique_ptr<ObjectPool> pool = std::make_unique<ObjectPool>("Board", templates);
};

TEST_F(PoolTest, SpawnBuildsOnceThenReusesWhatWasDespawned) {
    GameObject* a = pool->Spawn("Coin");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Coin");
    EXPECT_EQ(a->transform()->childCount(), 2);
    pool->Despawn(a);
    // One Coin is parked here, so it must come back as the same pointer. The next Spawn finds none
    // parked and builds, taking createdCount from 1 to 2.
    EXPECT_EQ(pool->Spawn("Coin"), a);
    EXPECT_EQ(pool->createdCount(), 1);
    GameObject* b = pool->Spawn("Coin");
    EXPECT_NE(b, a);
    EXPECT_EQ(pool->createdCount(), 2);
    EXPECT_EQ(pool->CountActive("Coin"), 2);
    EXPECT_EQ(pool->CountInactive("Coin"), 0);
}

TEST_F(PoolTest, AWarmRebuildCreatesNoObjects) {
    auto build = [&] {
        std::vector<GameObject*> level;
        // Multiples of 3 from 0 to 48 give 17 Gates; the other 33 are Coins.
        for (int i = 0; i < 50; ++i) level.push_back(pool->Spawn(i % 3 ? "Coin" : "Gate"));
        return level;
    };
    std::vector<GameObject*> level = build();
    for (GameObject* g : level) pool->Despawn(g);
    Step();
    // The baseline is read with everything parked and a frame run. Each round below ends in the
    // same state, so any extra object or component shows up as a difference.
    const int created = pool->createdCount();
    const size_t objects = scene()->objectCount();
    const size_t components = scene()->componentCount();

    for (int round = 0; round < 3; ++round) {
        level = build();
        Step();
        pool->DespawnAll();
        Step();
    }
    EXPECT_EQ(pool->createdCount(), created);
    EXPECT_EQ(scene()->objectCount(), objects);
    EXPECT_EQ(scene()->componentCount(), components);
    EXPECT_EQ(pool->CountActive("Coin"), 0);
    EXPECT_EQ(pool->CountInactive("Coin") + pool->CountInactive("Gate"), 50);
}

TEST_F(PoolTest, SpawnPlacesInWorldSpaceUnderTheParent) {
    GameObject* anchor = GameObject::Create("Anchor");
    // The anchor is moved, turned and scaled so that world and local placement can't agree by
    // chance: read as local, (1, 2, 3) would be doubled to (2, 4, 6), turned by 90 degrees and
    // shifted by 10.
    anchor->transform()->SetPosition({10, 0, 0});
    anchor->transform()->SetEulerAngles({0, 90, 0});
    anchor->transform()->SetLocalScale({2, 2, 2});

    Quaternion rot = Quaternion::Euler({0, 45, 0});
    GameObject* g = pool->Spawn("Gate", {1, 2, 3}, rot, anchor->transform());
    Transform* t = g->transform();
    EXPECT_EQ(t->parent(), anchor->transform());
    EXPECT_NEAR((t->position() - Vector3(1, 2, 3)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(t->rotation(), rot), 0, 1e-2f);
    // Scale is not compensated for the parent: the local scale stays one, so under this anchor the
    // object is twice its built size.
    EXPECT_EQ(t->localScale(), Vector3::one());

    // Despawned, it no longer follows the level parent.
    pool->Despawn(g);
    EXPECT_EQ(t->parent(), pool->root()->transform());
    anchor->transform()->SetPosition({100, 0, 0});
    // Without a parent argument the object leaves the pool's root and becomes a scene root, so its
    // position is the one passed in, untouched by the anchor's move to x = 100.
    GameObject* again = pool->Spawn("Gate", {5, 0, 0}, Quaternion::identity());
    EXPECT_EQ(again, g);
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_EQ(t->position(), Vector3(5, 0, 0));
}

TEST_F(PoolTest, ARespawnGetsTheScaleItWasBuiltWith) {
    GameObject* g = pool->Spawn("Coin");
    g->transform()->SetLocalScale(Vector3::zero());  // shrunk away on pickup
    pool->Despawn(g);
    // The shrunk coin is the one parked instance, so this is the same object, and its scale has to
    // be put back from zero.
    EXPECT_EQ(pool->Spawn("Coin")->transform()->localScale(), Vector3::one());
}

TEST_F(PoolTest, LifecycleRunsOnSpawnAndDespawn) {
    GameObject* g = pool->Spawn("Coin");
    Coin* coin = g->GetComponent<Coin>();
    EXPECT_EQ(coin->awakeAmount, 10);  // the builder's value, seen in Awake
    // OnSpawned comes last, so a hook can rely on what Awake and OnEnable set up.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake", "OnEnable", "OnSpawned"}));
    g_calls.clear();
    pool->Despawn(g);
    // The mirror image of spawning: OnDespawned runs while the component is still enabled.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnDespawned", "OnDisable"}));
    g_calls.clear();
    pool->Spawn("Coin");
    // Awake is absent on reuse, so state that must be fresh for each spawn belongs in OnEnable or
    // OnSpawned.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"OnEnable", "OnSpawned"}));
}

TEST_F(PoolTest, PrewarmedInstancesWakeAtTheirFirstSpawn) {
    pool->Prewarm("Coin", 3);
    EXPECT_EQ(pool->CountInactive("Coin"), 3);
    EXPECT_EQ(pool->createdCount(), 3);
    EXPECT_TRUE(g_calls.empty());
    // Prewarm takes a target, not an increment: three parked already cover a request for two, so
    // nothing is built.
    pool->Prewarm("Coin", 2);
    EXPECT_EQ(pool->createdCount(), 3);

    GameObject* g = pool->Spawn("Coin");
    EXPECT_EQ(pool->createdCount(), 3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake", "OnEnable", "OnSpawned"}));
    EXPECT_TRUE(pool->IsSpawned(g));
    // Parked instances are found under the root by the template name.
    EXPECT_NE(pool->root()->transform()->Find("Coin"), nullptr);
}

TEST_F(PoolTest, DespawnedInstancesDoNotUpdate) {
    GameObject* g = pool->Spawn("Coin");
    Coin* coin = g->GetComponent<Coin>();
    Step(3);
    EXPECT_EQ(coin->updates, 3);
    pool->Despawn(g);
    EXPECT_FALSE(g->activeInHierarchy());
    Step(5);
    EXPECT_EQ(coin->updates, 3);
    // Find passes over inactive objects, so a parked instance is not mistaken for a live one.
    EXPECT_EQ(GameObject::Find("Coin"), nullptr);
}

TEST_F(PoolTest, AnUnknownTemplateNamesWhatIsRegistered) {
    EXPECT_EQ(pool->Spawn("Cube"), nullptr);
    // The list is sorted by name, although the fixture registers Coin, Gate, Bomb.
    EXPECT_EQ(log->Count("Pool 'Board': no template named 'Cube'; registered: Bomb, Coin, Gate"), 1u);
    pool->Prewarm("Cube", 2);
    // Count matches part of a line, so Spawn's message is included: one from Spawn plus one from
    // Prewarm, not one per requested instance.
    EXPECT_EQ(log->Count("no template named 'Cube'"), 2u);
    EXPECT_EQ(pool->createdCount(), 0);
}

TEST_F(PoolTest, ForeignAndRepeatedDespawnsAreRefused) {
    GameObject* stranger = GameObject::Create("Stranger");
    pool->Despawn(stranger);
    EXPECT_TRUE(log->Contains("Pool 'Board': 'Stranger' was not spawned by this pool"));
    EXPECT_TRUE(stranger->activeSelf());

    GameObject* g = pool->Spawn("Gate");
    pool->Despawn(g);
    g_calls.clear();
    pool->Despawn(g);
    EXPECT_TRUE(log->Contains("Pool 'Board': 'Gate' is already despawned"));
    // A second parked entry for the same object would let two later spawns hand out one pointer.
    EXPECT_EQ(pool->CountInactive("Gate"), 1);
    EXPECT_FALSE(pool->IsSpawned(g));
    // Owns stays true while the object is parked; IsSpawned is true just between Spawn and
    // Despawn.
    EXPECT_TRUE(pool->Owns(g));

    ObjectPool other("Other", templates);
    // Ownership belongs to the pool that built the object, even when both pools share a registry.
    other.Despawn(pool->Spawn("Gate"));
    EXPECT_TRUE(log->Contains("Pool 'Other': 'Gate' was not spawned by this pool"));
}

TEST_F(PoolTest, AFailingBuilderLeavesNothingBehind) {
    templates.Register("Broken", [] {
        GameObject* half = GameObject::Create("Half");
        half->AddComponent<Coin>();
        throw std::runtime_error("no mesh");
        // Never reached, but it makes the lambda's return type GameObject*; without it the type
        // would be deduced as void and would not fit a builder.
        return half;
    });
    templates.Register("Null", []() -> GameObject* { return nullptr; });
    EXPECT_EQ(pool->Spawn("Broken"), nullptr);
    EXPECT_EQ(pool->Spawn("Null"), nullptr);
    EXPECT_TRUE(log->Contains("Pool 'Board': template 'Broken' threw: no mesh"));
    EXPECT_TRUE(log->Contains("Pool 'Board': template 'Null' built nothing"));
    EXPECT_TRUE(g_calls.empty());  // the half-built coin never woke
    Step();
    for (GameObject* r : scene()->GetRootGameObjects()) EXPECT_NE(r->name, "Half");
    EXPECT_EQ(pool->createdCount(), 0);
}

TEST_F(PoolTest, DestroyedInstancesAreForgotten) {
    GameObject* g = pool->Spawn("Gate");
    Destroy(g);
    Step();
    EXPECT_EQ(pool->CountActive("Gate"), 0);
    GameObject* h = pool->Spawn("Gate");
    // createdCount counts builds, not living objects: the destroyed gate stays in the total.
    EXPECT_EQ(pool->createdCount(), 2);
    pool->DespawnAll();
    // DespawnAll parks just h; the destroyed g must not be touched or counted.
    EXPECT_EQ(pool->CountInactive("Gate"), 1);
    EXPECT_FALSE(pool->IsSpawned(h));
}

TEST_F(PoolTest, ASceneLoadTakesThePoolsInstancesAndTheManagersPoolStartsOver) {
    TemplateRegistry::Global().Register("Note", [] { return GameObject::Create("note"); });
    ObjectPool& board = PoolManager::Get(0);
    EXPECT_EQ(&PoolManager::Get(0), &board);
    GameObject* spawned = board.Spawn("Note");
    // This Spawn runs while the first note is still active, so a second one is built. The scene
    // load then meets one active and one parked instance.
    board.Despawn(board.Spawn("Note"));
    // A handle turns false once its object is destroyed, whereas the raw pointer could not be
    // tested after the load.
    Handle<GameObject> a(spawned);
    ASSERT_EQ(board.createdCount(), 2);

    SceneManager::RegisterScene(1, "Game", [](Scene&) {});
    SceneManager::LoadSceneNow(1);
    EXPECT_FALSE(a);
    EXPECT_EQ(board.CountActive("Note"), 0);
    GameObject* fresh = board.Spawn("Note");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->scene(), SceneManager::GetActiveScene());
    // 1 and not 3: the load also set the counter back.
    EXPECT_EQ(board.createdCount(), 1);

    PoolManager::Reset();
    // The reference is used after Reset, so Reset has to empty this pool in place rather than free
    // it.
    EXPECT_EQ(board.createdCount(), 0);
    TemplateRegistry::Global().Unregister("Note");
}

// A hook that sends its object straight back stops the rest of the spawn hooks.
struct Bouncer : Component, IPoolable {
    ObjectPool* pool = nullptr;
    void OnSpawned() override { pool->Despawn(gameObject); }
};

TEST_F(PoolTest, AHookMayDespawnItsOwnObject) {
    templates.Register("Bouncy", [this] {
        GameObject* g = GameObject::Create("b");
        // Bouncer is added before Coin so its OnSpawned runs first; the other way round, Coin's
        // OnSpawned would be recorded before the despawn.
        g->AddComponent<Bouncer>()->pool = pool.get();
        g->AddComponent<Coin>();
        return g;
    });
    GameObject* g = pool->Spawn("Bouncy");
    // Spawn still returns the pointer although the object is already parked, so callers whose
    // hooks may do this must ask IsSpawned.
    EXPECT_FALSE(pool->IsSpawned(g));
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(pool->CountInactive("Bouncy"), 1);
    // Coin's OnSpawned never ran; its despawn hook did.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Awake", "OnEnable", "OnDespawned", "OnDisable"}));
}

TEST(TemplateRegistryTest, NamesAreSortedAndReRegistrationReplaces) {
    auto log = std::make_shared<MemoryLogSink>();
    Debug::AddSink(log);
    TemplateRegistry r;
    int which = 0;
    r.Register("b", [&] {
        which = 1;
        return nullptr;
    });
    r.Register("a", [&] {
        which = 2;
        return nullptr;
    });
    r.Register("b", [&] {
        which = 3;
        return nullptr;
    });
    EXPECT_EQ(r.Names(), (std::vector<std::string>{"a", "b"}));
    (*r.Find("b"))();
    // 3 comes from the second "b" builder; 1 would mean the first registration had been kept.
    EXPECT_EQ(which, 3);
    EXPECT_TRUE(log->Contains("Templates: 'b' registered twice"));
    EXPECT_EQ(r.Find("c"), nullptr);
    // This test has no fixture to detach the sink, so it does so itself.
    Debug::RemoveSink(log);
}

}  // namespace
