#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "tests/engine/gui/GuiTestSupport.h"

namespace {

// A hold control: reacts to press and release, as the game's "hold to fly" area does.
struct HoldArea : Component, PointerDownHandler, PointerUpHandler {
    std::vector<std::string> events;
    void OnPointerDown(const PointerEventData& d) override {
        events.push_back(fmt::format("down {} {}", d.position.x, d.position.y));
    }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
};

using EventSystemTest = GuiTest;

TEST_F(EventSystemTest, PressAndReleaseOnAButtonClicks) {
    Button* button = MakeButton("Play", canvas->transform, {0, 0}, {200, 100});  // pixels 220..320 x 455..505
    int clicks = Counter(button);
    Graphic* look = button->targetGraphic();

    Input::FeedPointer(true, {270, 480});
    Step();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(look->tint, button->colors.pressedColor);
    EXPECT_EQ(Clicks(clicks), 0);  // not before the release
    Step(3);
    Input::FeedPointer(false, {300, 500});
    Step();
    EXPECT_EQ(Clicks(clicks), 1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(look->tint, button->colors.normalColor);

    Tap({100, 100});  // beside it
    EXPECT_EQ(Clicks(clicks), 1);
    // A press and release fed within one frame is still one click.
    Input::FeedPointer(true, {270, 480});
    Input::FeedPointer(false, {270, 480});
    Step(2);
    EXPECT_EQ(Clicks(clicks), 2);

    button->interactable = false;
    Tap({270, 480});
    EXPECT_EQ(Clicks(clicks), 2);
    EXPECT_EQ(look->tint, button->colors.disabledColor);
}

TEST_F(EventSystemTest, TopmostTargetTakesThePress) {
    Button* under = MakeButton("Under", canvas->transform);
    Button* over = MakeButton("Over", canvas->transform);  // a later sibling is drawn on top
    int underClicks = Counter(under), overClicks = Counter(over);
    Tap({270, 480});
    EXPECT_EQ(Clicks(overClicks), 1);
    EXPECT_EQ(Clicks(underClicks), 0);

    // A canvas with a higher sorting order wins over hierarchy order, even if created first.
    Canvas* popup = MakeCanvas("Popup", 3);
    Button* popupButton = MakeButton("Ok", popup->transform);
    popup->gameObject->transform()->SetAsFirstSibling();
    int popupClicks = Counter(popupButton);
    Tap({270, 480});
    EXPECT_EQ(Clicks(popupClicks), 1);
    EXPECT_EQ(Clicks(overClicks), 1);

    // A plain image on top blocks what is under it; one that is not a raycast target does not.
    popup->gameObject->SetActive(false);
    Image* cover =
        MakeElement("Cover", canvas->transform, {0, 0}, {2000, 4000})->gameObject->AddComponent<Image>();
    Tap({270, 480});
    EXPECT_EQ(Clicks(overClicks), 1);
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
    cover->raycastTarget = false;
    Tap({270, 480});
    EXPECT_EQ(Clicks(overClicks), 2);
    EXPECT_EQ(EventSystem::RaycastTop({270, 480}), over->gameObject);
    EXPECT_EQ(EventSystem::RaycastTop({10, 10}), nullptr);
}

TEST_F(EventSystemTest, SwitchedOffEventSystemIgnoresPresses) {
    Button* button = MakeButton("Play", canvas->transform);
    int clicks = Counter(button);
    eventSystem->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Tap({270, 480});
    EXPECT_EQ(Clicks(clicks), 0);
    EXPECT_FALSE(EventSystem::Click("Canvas/Play"));
    EXPECT_TRUE(log->Contains("interface input is switched off"));

    eventSystem->gameObject->SetActive(false);  // the object switch works the same way
    eventSystem->SetEnabled(true);
    Tap({270, 480});
    EXPECT_EQ(Clicks(clicks), 0);
    eventSystem->gameObject->SetActive(true);
    EXPECT_EQ(EventSystem::current(), eventSystem);
    Tap({270, 480});
    EXPECT_EQ(Clicks(clicks), 1);
}

TEST_F(EventSystemTest, CanvasGroupsGateHitsAndInteraction) {
    Button* under = MakeButton("Under", canvas->transform);
    RectTransform* panel = RectTransform::CreateObject("Panel", canvas->transform);
    panel->SetAnchorsStretch();
    auto* group = panel->gameObject->AddComponent<CanvasGroup>();
    Button* over = MakeButton("Over", panel->transform);
    int underClicks = Counter(under), overClicks = Counter(over);

    group->blocksRaycasts = false;  // presses go through the whole panel
    Tap({270, 480});
    EXPECT_EQ(Clicks(underClicks), 1);
    EXPECT_EQ(Clicks(overClicks), 0);

    group->blocksRaycasts = true;
    group->interactable = false;  // hit, but its buttons do nothing (and block the one below)
    Tap({270, 480});
    EXPECT_EQ(Clicks(underClicks), 1);
    EXPECT_EQ(Clicks(overClicks), 0);
    EXPECT_FALSE(EventSystem::Click("Canvas/Panel/Over"));
    EXPECT_TRUE(log->Contains("'Canvas/Panel/Over' is not interactable"));

    group->alpha = 0.5f;
    over->targetGraphic()->color = Color(1, 1, 1, 0.8f);
    // Drawn alpha: the colour's, the disabled look's and the group's.
    EXPECT_NEAR(over->targetGraphic()->DrawColor().a, 0.8f * over->colors.disabledColor.a * 0.5f, 1e-4f);
}

TEST_F(EventSystemTest, ReleaseOffTheButtonIsNoClick) {
    Button* button = MakeButton("Play", canvas->transform);
    int clicks = Counter(button);
    Input::FeedPointer(true, {270, 480});
    Step();
    Input::FeedPointerMove({270, 700});
    Step();
    EXPECT_TRUE(button->isPressed());  // still held while the finger is elsewhere
    Input::FeedPointer(false, {270, 700});
    Step();
    EXPECT_EQ(Clicks(clicks), 0);
    EXPECT_FALSE(button->isPressed());

    // Off and back on before the release still clicks.
    Input::FeedPointer(true, {270, 480});
    Step();
    Input::FeedPointerMove({500, 900});
    Step();
    Input::FeedPointer(false, {280, 470});
    Step();
    EXPECT_EQ(Clicks(clicks), 1);

    // Pressed outside, released on it: nothing.
    Input::FeedPointer(true, {10, 10});
    Step();
    Input::FeedPointer(false, {270, 480});
    Step();
    EXPECT_EQ(Clicks(clicks), 1);
}

TEST_F(EventSystemTest, HoldControlGetsPressAndRelease) {
    RectTransform* area = RectTransform::CreateObject("Hold", canvas->transform);
    area->SetAnchorsStretch();
    area->gameObject->AddComponent<Image>()->color = Color::clear();  // invisible, still hit
    auto* hold = area->gameObject->AddComponent<HoldArea>();
    // A child label: presses on it reach the handler on its parent.
    MakeElement("Label", area->transform, {0, 0}, {100, 100})->gameObject->AddComponent<Text>();

    Input::FeedPointer(true, {270, 480});
    Step();
    EXPECT_EQ(hold->events, (std::vector<std::string>{"down 270 480"}));
    Step(10);
    Input::FeedPointer(false, {30, 30});
    Step();
    EXPECT_EQ(hold->events, (std::vector<std::string>{"down 270 480", "up"}));

    // Switching input off while held releases the hold, so nothing stays pressed.
    Input::FeedPointer(true, {30, 30});
    Step();
    eventSystem->SetEnabled(false);
    EXPECT_EQ(hold->events.back(), "up");
    EXPECT_EQ(hold->events.size(), 4u);
    Input::FeedPointer(false, {30, 30});
    eventSystem->SetEnabled(true);
    Step(2);
    EXPECT_EQ(hold->events.size(), 4u);
}

TEST_F(EventSystemTest, HandlersMaySwitchInputOff) {
    // "Tap to play" switches interface input off while the level starts.
    Button* play = MakeButton("Play", canvas->transform);
    play->onClick.AddListener([this] { eventSystem->gameObject->SetActive(false); });
    int clicks = Counter(play);
    Tap({270, 480});
    EXPECT_EQ(Clicks(clicks), 1);
    EXPECT_FALSE(play->isPressed());
    EXPECT_EQ(EventSystem::current(), nullptr);
    Tap({270, 480});
    EXPECT_EQ(Clicks(clicks), 1);

    // Switched off by the press itself: the press is released at once.
    eventSystem->gameObject->SetActive(true);
    RectTransform* area = RectTransform::CreateObject("Hold", canvas->transform);
    area->SetAnchorsStretch();
    area->gameObject->AddComponent<Image>();
    auto* hold = area->gameObject->AddComponent<HoldArea>();
    struct SwitchOff : Component, PointerDownHandler {
        EventSystem* es = nullptr;
        void OnPointerDown(const PointerEventData&) override { es->SetEnabled(false); }
    };
    area->gameObject->AddComponent<SwitchOff>()->es = eventSystem;
    Tap({100, 100});
    EXPECT_EQ(hold->events, (std::vector<std::string>{"down 100 100", "up"}));
    EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST_F(EventSystemTest, ScriptEntriesByPath) {
    Button* play = MakeButton("Play", canvas->transform);
    int clicks = Counter(play);
    Button* hidden = MakeButton("Hidden", canvas->transform);
    hidden->gameObject->SetActive(false);
    Button* locked = MakeButton("Locked", canvas->transform);
    locked->interactable = false;
    MakeElement("Label", canvas->transform)->gameObject->AddComponent<Text>();
    Button* off = MakeButton("Off", canvas->transform);
    off->SetEnabled(false);

    EXPECT_TRUE(EventSystem::Click("Canvas/Play"));
    EXPECT_EQ(Clicks(clicks), 1);
    struct Case {
        const char* path;
        const char* error;
    };
    for (Case c : {Case{"Canvas/Nope", "EventSystem.Click: no object at 'Canvas/Nope'"},
                   Case{"Canvas/Hidden", "EventSystem.Click: 'Canvas/Hidden' is inactive"},
                   Case{"Canvas/Locked", "EventSystem.Click: 'Canvas/Locked' is not interactable"},
                   Case{"Canvas/Label", "EventSystem.Click: 'Canvas/Label' is not a button"},
                   Case{"Canvas/Off", "EventSystem.Click: 'Canvas/Off' is not a button"}}) {
        EXPECT_FALSE(EventSystem::Click(c.path)) << c.path;
        EXPECT_TRUE(log->Contains(c.error)) << c.error;
    }

    // Press and Release by path: down and up, never a click.
    RectTransform* area = RectTransform::CreateObject("Hold", canvas->transform);
    auto* hold = area->gameObject->AddComponent<HoldArea>();
    EXPECT_TRUE(EventSystem::Press("Canvas/Hold"));
    EXPECT_TRUE(EventSystem::Release("Canvas/Hold"));
    EXPECT_EQ(hold->events.size(), 2u);
    EXPECT_EQ(hold->events.back(), "up");
    EXPECT_TRUE(EventSystem::Press("Canvas/Play"));
    EXPECT_TRUE(play->isPressed());
    EXPECT_TRUE(EventSystem::Release("Canvas/Play"));
    EXPECT_FALSE(play->isPressed());
    EXPECT_EQ(Clicks(clicks), 1);
    EXPECT_FALSE(EventSystem::Press("Canvas/Label"));
    EXPECT_TRUE(log->Contains("EventSystem.Press: 'Canvas/Label' has no enabled pointer-down handler"));

    // A toggle is clicked the same way.
    RectTransform* sw = MakeElement("Sound", canvas->transform);
    auto* toggle = sw->gameObject->AddComponent<Toggle>();
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });
    EXPECT_TRUE(EventSystem::Click("Canvas/Sound"));
    EXPECT_TRUE(EventSystem::Click("Canvas/Sound"));
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
}

TEST_F(EventSystemTest, ScrollViewDragsItsContentAndClipsItsRows) {
    // A 400x400 viewport (200x200 px) at the canvas centre with a 400x1200 list pinned to its top.
    RectTransform* view = MakeElement("Ranking", canvas->transform, {0, 0}, {400, 400});
    view->gameObject->AddComponent<Image>();
    view->gameObject->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject->AddComponent<ScrollRect>();
    RectTransform* content = RectTransform::CreateObject("Content", view->transform);
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1200});
    scroll->SetContent(content);
    Button* row0 = MakeButton("Row0", content->transform, {0, 0}, {400, 100});
    row0->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    row0->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
    int rowClicks = Counter(row0);

    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);
    EXPECT_NEAR(content->GetWorldRect().yMin(), view->GetWorldRect().yMin(), 1e-3f);
    // The first row is now far above the viewport: a press there misses it (clipped).
    EXPECT_NE(EventSystem::RaycastTop(CenterOf(row0)), row0->gameObject);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);

    // A drag that starts on a row scrolls the list and takes the press from the row.
    Vector2 start = CenterOf(row0);
    Input::FeedPointer(true, start);
    Step();
    EXPECT_TRUE(row0->isPressed());
    for (int i = 1; i <= 5; ++i) {
        Input::FeedPointerMove({start.x, start.y + 10.0f * i});
        Step();
    }
    EXPECT_FALSE(row0->isPressed());
    Input::FeedPointer(false, {start.x, start.y + 50});
    Step();
    EXPECT_EQ(Clicks(rowClicks), 0);
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3f);  // 50 px at half a pixel per unit
    // Dragging past the end stops at the end.
    Input::FeedPointer(true, {270, 480});
    Step();
    Input::FeedPointerMove({270, 200});
    Step();
    Input::FeedPointerMove({270, 100});
    Step();
    Input::FeedPointer(false, {270, 100});
    Step();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

}  // namespace
