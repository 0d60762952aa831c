// The application's pause and resume (the window minimised or left, and back) reach every live
// component of both scenes, once per change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

namespace {

std::vector<std::string> g_heard;

struct Listener : Component {
    std::string id;
    void OnApplicationPause(bool paused) override {
        g_heard.push_back(id + (paused ? ":paused" : ":resumed"));
    }
};

// A listener that switches another off while hearing the pause.
struct Disabler : Listener {
    Component* other = nullptr;
    void OnApplicationPause(bool paused) override {
        Listener::OnApplicationPause(paused);
        if (other) other->SetEnabled(false);
    }
};

struct Thrower : Component {
    void OnApplicationPause(bool) override { throw std::runtime_error("pause failed"); }
};

class ApplicationPauseTest : public EngineTest {
protected:
    void SetUp() override {
        g_heard.clear();
        EngineTest::SetUp();
    }
    Listener* Make(const std::string& id) {
        auto* l = GameObject::Create(id)->AddComponent<Listener>();
        l->id = id;
        return l;
    }
};

TEST_F(ApplicationPauseTest, EveryLiveComponentHearsEachChangeOnce) {
    Make("a");
    Listener* kept = Make("kept");
    DontDestroyOnLoad(kept->gameObject);
    Listener* off = Make("off");
    off->SetEnabled(false);
    Listener* hidden = Make("hidden");
    hidden->gameObject->SetActive(false);
    Listener* gone = Make("gone");
    Destroy(gone->gameObject);
    Step();

    EXPECT_FALSE(engine->isPaused());
    engine->ApplicationPause(true);
    engine->ApplicationPause(true);  // minimised after losing focus: still one pause
    EXPECT_TRUE(engine->isPaused());
    // The persistent scene first, as in every phase.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"kept:paused", "a:paused"}));

    g_heard.clear();
    engine->ApplicationPause(false);
    engine->ApplicationPause(false);
    EXPECT_FALSE(engine->isPaused());
    EXPECT_EQ(g_heard, (std::vector<std::string>{"kept:resumed", "a:resumed"}));
}

TEST_F(ApplicationPauseTest, AComponentMadeBeforeItsFirstFrameHearsItToo) {
    Make("new");  // not started yet
    engine->ApplicationPause(true);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"new:paused"}));
}

TEST_F(ApplicationPauseTest, OneSwitchedOffByAnEarlierListenerIsSkippedAndAThrowIsLogged) {
    auto* first = GameObject::Create("first")->AddComponent<Disabler>();
    first->id = "first";
    GameObject::Create("thrower")->AddComponent<Thrower>();
    Listener* second = Make("second");
    first->other = second;
    engine->ApplicationPause(true);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"first:paused"}));
    EXPECT_TRUE(log->Contains("pause failed"));
    Step();  // the frame goes on
}

}  // namespace
