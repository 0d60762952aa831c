/*
 * Steps the engine frame by frame and checks which component callbacks ran, in what order and how
 * often. Callback order goes through one global list of strings, emptied before each test, while
 * per-frame counts stay in the recording component. Most of the timing rests on frames of 1/60 s.
 * Tests that ask whether an object is gone hold a Handle to it, since a raw pointer cannot tell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

// Global so that entries outlive the component that wrote them: the OnDestroy entry is read after
// its recorder is gone.
std::vector<std::string> g_calls;

struct Recorder : Component {
    std::string id = "r";
    int updates = 0, fixed = 0, late = 0;
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { ++fixed; }
    void Update() override {
        ++updates;
        // Logs just the first Update, so the expected lists do not grow with the number of frames
        // stepped.
        if (updates == 1) g_calls.push_back(id + ".Update");
    }
    void LateUpdate() override { ++late; }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        // The list survives from test to test, so without this the exact comparisons would also
        // see calls from an earlier one.
        g_calls.clear();
        EngineTest::SetUp();
    }
};

TEST_F(LifecycleTest, CallsComeInFrameOrder) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // Step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
    r->gameObject->SetActive(false);
    Destroy(r->gameObject);
    Step();
    EXPECT_EQ(g_calls.back(), "r.OnDestroy");
    EXPECT_EQ(g_calls[g_calls.size() - 2], "r.OnDisable");
}

TEST_F(LifecycleTest, CountsPerFrameFollowTimeScale) {
    struct Case {
        float scale;
        int frames;
        int fixedSteps;
    };
    // 60 frames of 1/60 s: 50 steps of 0.02 s at full speed, half at 0.5, none at 0.
    for (Case c : {Case{1.0f, 60, 50}, Case{0.5f, 60, 25}, Case{0.0f, 60, 0}}) {
        auto* r = GameObject::Create("a")->AddComponent<Recorder>();
        Step();  // Start happens here
        // Baselines are taken after the warm-up frame, so the differences below cover exactly
        // c.frames frames.
        int fixedBefore = r->fixed;
        int updatesBefore = r->updates;
        Time::SetTimeScale(c.scale);
        Step(c.frames);
        // Restored before the next case, whose warm-up frame would otherwise run at this scale.
        Time::SetTimeScale(1);
        EXPECT_EQ(r->updates - updatesBefore, c.frames) << "scale " << c.scale;
        EXPECT_EQ(r->late, r->updates) << "scale " << c.scale;
        // The slack of one covers time left over from earlier frames, which can push a step into
        // or out of the counted window.
        EXPECT_NEAR(r->fixed - fixedBefore, c.fixedSteps, 1) << "scale " << c.scale;
        Destroy(r->gameObject);
        Step();
    }
}

TEST_F(LifecycleTest, ObjectBuiltInAScopeWakesAfterItsFieldsAreSet) {
    Recorder* r = nullptr;
    {
        // Holds back Awake until the block closes, so the id set meanwhile is the one it logs.
        ConstructionScope scope;
        r = GameObject::Create("b")->AddComponent<Recorder>();
        r->id = "built";
        EXPECT_TRUE(g_calls.empty());
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"built.Awake", "built.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectsSleepUntilActivated) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    // The child itself is active; only its parent keeps it from waking.
    auto* child = GameObject::Create("c", parent->transform());
    auto* r = child->AddComponent<Recorder>();
    Step(3);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
    r->SetEnabled(false);
    int updates = r->updates;
    Step(5);
    EXPECT_EQ(r->updates, updates);
}

TEST_F(LifecycleTest, ObjectsCreatedInUpdateStartNextFrame) {
    struct Spawner : Component {
        Recorder* made = nullptr;
        void Update() override {
            // Runs in the middle of the frame's updates and, through the null check, creates a
            // single object.
            if (!made) made = GameObject::Create("late")->AddComponent<Recorder>();
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Spawner>();
    Step();
    ASSERT_NE(s->made, nullptr);
    EXPECT_EQ(s->made->updates, 0);
    Step();
    EXPECT_EQ(s->made->updates, 1);
}

TEST_F(LifecycleTest, DestroyIsDeferredAndTakesChildren) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    Handle<GameObject> hp(parent), hc(child);
    Destroy(parent);
    EXPECT_TRUE(hp.alive());
    Step();
    EXPECT_FALSE(hp.alive());
    EXPECT_FALSE(hc.alive());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    Handle<GameObject> h(GameObject::Create("x"));
    Destroy(h.get(), 0.5f);
    // 29 frames make 0.483 s, short of 0.5; two more make 0.517 s. Frame 30 falls right on the
    // limit, where rounding could decide, so it is stepped over.
    Step(29);
    EXPECT_TRUE(h.alive());
    Step(2);
    EXPECT_FALSE(h.alive());
}

TEST_F(LifecycleTest, ThrowingComponentIsLoggedAndOthersRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("t")->AddComponent<Thrower>();
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    // The exception must neither leave Step nor cost the recorder its Update, in either frame.
    Step(2);
    EXPECT_EQ(r->updates, 2);
    EXPECT_TRUE(log->Contains("boom"));
}

}  // namespace
