/*
 * Checks how several singleton bases find, create and keep their one component. The probe types
 * expose what the bases do behind Instance(): whether the instance is already known in Awake, and
 * how often the creation hook runs. The tests cover first access, a component already in the
 * scene, duplicates, and access after quitting.
 */
#include <gtest/gtest.h>

#include "common/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

class SingletonProbe : public Singleton<SingletonProbe> {
public:
    // The instance has to be registered before Awake runs; an Awake that asks for Instance() could
    // otherwise set off a second creation.
    void Awake() override { sawInstanceInAwake = HasInstance(); }
    bool sawInstanceInAwake = false;
};
class MRSingletonProbe : public MRSingleton<MRSingletonProbe> {};
class MRXSingletonProbe : public MRXSingleton<MRXSingletonProbe> {
public:
    int created = 0;

protected:
    void OnInstanceCreate() override { ++created; }
};
class MirraSingletonProbe : public MirraSingleton<MirraSingletonProbe> {};
struct PlainProbe {
    int value = 0;
};

namespace {

using SingletonTest = EngineTest;

TEST_F(SingletonTest, FirstAccessCreatesAKeptObjectNamedAfterTheType) {
    SingletonProbe* p = SingletonProbe::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject->name, "(singleton) SingletonProbe");
    EXPECT_TRUE(p->sawInstanceInAwake);
    EXPECT_EQ(SingletonProbe::Instance(), p);
    EXPECT_EQ(MRSingletonProbe::Instance()->gameObject->name, "__MRSingletonProbe");
    EXPECT_EQ(MirraSingletonProbe::Instance()->gameObject->name, "MirraSingletonProbe");
    MRXSingletonProbe* x = MRXSingletonProbe::Instance();
    EXPECT_EQ(x->gameObject->name, "MRXSingletonProbe");
    MRXSingletonProbe::Instance();
    EXPECT_EQ(x->created, 1);

    // Loading a scene must leave both objects alive, so the same pointers come back afterwards.
    SceneManager::LoadSceneNow(0);
    Step(1);
    EXPECT_EQ(SingletonProbe::Instance(), p);
    EXPECT_EQ(MRXSingletonProbe::Instance(), x);
}

TEST_F(SingletonTest, AComponentPlacedInTheSceneIsFound) {
    GameObject* go = GameObject::Create("Placed");
    auto* placed = go->AddComponent<MRXSingletonProbe>();
    EXPECT_EQ(MRXSingletonProbe::Instance(), placed);
    // The hook also runs for a component that was found and not created, here once Instance() has
    // been called.
    EXPECT_EQ(placed->created, 1);
    auto* single = GameObject::Create("One")->AddComponent<SingletonProbe>();
    EXPECT_EQ(SingletonProbe::Instance(), single);
}

TEST_F(SingletonTest, MoreThanOneIsReported) {
    GameObject::Create("A")->AddComponent<SingletonProbe>();
    GameObject::Create("B")->AddComponent<SingletonProbe>();
    // Duplicates are logged as an error, yet the caller still gets an instance and not null.
    EXPECT_NE(SingletonProbe::Instance(), nullptr);
    EXPECT_TRUE(
        log->Contains("[Singleton] Something went really wrong  - there should never be more than 1 "
                      "singleton! Reopening the scene "
                      "might fix it."));
}

TEST_F(SingletonTest, NothingIsCreatedOnceTheApplicationQuits) {
    // Quitting comes before the first access, so there is no earlier instance that could be
    // returned.
    Application::Quit();
    EXPECT_EQ(SingletonProbe::Instance(), nullptr);
    EXPECT_TRUE(
        log->Contains("[Singleton] Instance 'SingletonProbe' already destroyed on application quit. Won't "
                      "create again - returning null."));
    EXPECT_EQ(MRXSingletonProbe::Instance(), nullptr);
    // Looks for the name a first access would have given, to show that no object was made on the
    // side.
    EXPECT_EQ(GameObject::Find("(singleton) SingletonProbe"), nullptr);
}

TEST_F(SingletonTest, APlainSingletonIsOneObject) {
    NormalSingleton<PlainProbe>::Instance().value = 5;
    EXPECT_EQ(NormalSingleton<PlainProbe>::Instance().value, 5);
    EXPECT_EQ(&NormalSingleton<PlainProbe>::Instance(), &NormalSingleton<PlainProbe>::Instance());
}

}  // namespace
