#pragma once
// Small builders for interface scenes in tests: a canvas, elements placed by anchors, buttons.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/Input.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"
#include "tests/support/EngineFixture.h"

inline Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    RectTransform* rt = RectTransform::CreateObject(name);
    auto* canvas = rt->gameObject->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// Centre-anchored element at `pos` (canvas units from the parent's centre) of `size`.
inline RectTransform* MakeElement(const std::string& name, Transform* parent, Vector2 pos = {0, 0},
                                  Vector2 size = {100, 100}) {
    RectTransform* rt = RectTransform::CreateObject(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

inline Button* MakeButton(const std::string& name, Transform* parent, Vector2 pos = {0, 0},
                          Vector2 size = {200, 100}) {
    RectTransform* rt = MakeElement(name, parent, pos, size);
    rt->gameObject->AddComponent<Image>();
    return rt->gameObject->AddComponent<Button>();
}

inline Vector2 CenterOf(const Component* c) {
    return c->gameObject->GetComponent<RectTransform>()->GetWorldRect().center();
}

inline void ExpectRect(const Rect& got, const Rect& want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.width, want.width, eps);
    EXPECT_NEAR(got.height, want.height, eps);
}

// A scene with an event system and one canvas; the default screen is 540x960, so a canvas unit
// is half a pixel.
class GuiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas();
    }
    // A press in one frame and its release in the next.
    void Tap(Vector2 at) {
        Input::FeedPointer(true, at);
        Step();
        Input::FeedPointer(false, at);
        Step();
    }
    int Counter(Button* b) {
        auto count = std::make_shared<int>(0);
        b->onClick.AddListener([count] { ++*count; });
        counters.push_back(count);
        return static_cast<int>(counters.size()) - 1;
    }
    int Clicks(int counter) const { return *counters[static_cast<size_t>(counter)]; }

    EventSystem* eventSystem = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::shared_ptr<int>> counters;
};
