/*
 * Checks scene switching and the lookup of objects and components within a scene. A scene is
 * registered under a build index with a callback that fills it; LoadScene then switches at the end
 * of the frame, LoadSceneNow at once. The lookup tests build small hierarchies and compare what is
 * found when parts of them are inactive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

namespace {

TEST_F(EngineTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    SceneManager::RegisterScene(1, "Game", [](Scene&) { GameObject::Create("FromGame"); });
    GameObject* keep = GameObject::Create("Keeper");
    DontDestroyOnLoad(keep);
    // Held by Handle because the object goes away with its scene.
    Handle<GameObject> old(GameObject::Create("Old"));

    SceneManager::LoadScene(1);
    // LoadScene has only queued the switch, so the old scene, index 0, stays active until Step.
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_FALSE(old.alive());
    EXPECT_NE(GameObject::Find("FromGame"), nullptr);
    // Comparing pointers shows that the same object survived, not a new one of that name.
    EXPECT_EQ(GameObject::Find("Keeper"), keep);
}

TEST_F(EngineTest, SceneLoadedListenersHearEachLoadUntilRemoved) {
    SceneManager::RegisterScene(1, "Game", [](Scene&) {});
    std::vector<int> loads;
    int id = SceneManager::AddSceneLoadedListener([&](Scene& s) { loads.push_back(s.buildIndex()); });
    SceneManager::LoadSceneNow(1);
    SceneManager::RemoveSceneLoadedListener(id);
    // Loaded again after the removal: a listener still attached would make the list {1, 1}.
    SceneManager::LoadSceneNow(1);
    EXPECT_EQ(loads, (std::vector<int>{1}));
}

TEST_F(EngineTest, UnknownBuildIndexIsAnError) {
    SceneManager::LoadScene(7);
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
    EXPECT_TRUE(log->Contains("build index 7"));
}

TEST_F(EngineTest, FindByPathAndChildOrder) {
    auto* canvas = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("MainPanel", canvas->transform());
    auto* a = GameObject::Create("A", panel->transform());
    auto* b = GameObject::Create("B", panel->transform());
    EXPECT_EQ(GameObject::Find("Canvas/MainPanel/B"), b);
    EXPECT_EQ(panel->transform()->GetChild(0), a->transform());
    // Moving B to index 0 pushes A to index 1.
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(panel->transform()->GetChild(0), b->transform());
    EXPECT_EQ(panel->transform()->GetChild(5), nullptr);
    panel->SetActive(false);
    // B itself is still active, but the global search skips what lies under an inactive parent,
    // while Transform::Find below still reaches it.
    EXPECT_EQ(GameObject::Find("Canvas/MainPanel/B"), nullptr);
    EXPECT_EQ(panel->transform()->Find("B"), b->transform());
}

TEST_F(EngineTest, ComponentQueriesSkipInactiveUnlessAsked) {
    struct Tagged : Component {};
    auto* root = GameObject::Create("root");
    auto* c1 = GameObject::Create("c1", root->transform());
    auto* c2 = GameObject::Create("c2", root->transform());
    c1->AddComponent<Tagged>();
    c2->AddComponent<Tagged>();
    c2->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Tagged>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Tagged>(true).size(), 2u);
    // The upward search begins at the object itself, so c1 yields its own Transform and not that
    // of root.
    EXPECT_EQ(c1->GetComponentInParent<Transform>(), c1->transform());
}

}  // namespace
