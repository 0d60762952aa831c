/*
 * Turns touches into pointer callbacks on interface components and lets scripts send such
 * callbacks by object path. Update raycasts a new touch against the drawn graphics, climbs from
 * the hit to the nearest object with a fitting handler, and remembers the press, click and drag
 * targets per finger until the touch ends. Only the first enabled event system does this.
 * Callbacks can disable the system or destroy objects, so the per-finger state is stored or erased
 * before they run, and Update stops once the system is no longer alive. Disabling releases what is
 * still held.
 */
#include "engine/gui/EventSystem.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Input.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Selectable.h"
#include "engine/log/Debug.h"

namespace {

// Kept in the order of enabling; the front one is current().
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> list;
    return list;
}

std::vector<EventSystem*>& Live() {
    static std::vector<EventSystem*> list;
    return list;
}

template <class H>
std::vector<Handle<Component>> HandlersOn(GameObject* go) {
    // Handles instead of plain pointers, so that a component destroyed by an earlier callback can
    // be noticed before its turn.
    std::vector<Handle<Component>> out;
    if (!go) return out;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) out.emplace_back(c.get());
    return out;
}

// The first object from `from` upward that has an active, enabled handler of kind H.
template <class H>
GameObject* FindHandlerTarget(GameObject* from) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn<H>(t->gameObject).empty()) return t->gameObject;
    return nullptr;
}

// Handlers are gathered first: one may add or remove components while it runs.
template <class H, class F>
void Execute(GameObject* target, F&& call) {
    for (auto& h : HandlersOn<H>(target)) {
        Component* c = h.get();
        // Checked again here because an earlier handler may have disabled or destroyed this one.
        if (c && c->isActiveAndEnabled()) call(dynamic_cast<H*>(c));
    }
}

// Some event system exists in the loaded scenes but none is enabled: the game has switched
// interface input off.
bool InputSwitchedOff() {
    // With no event system at all the answer is false, so scripted clicks still work in a scene
    // that has none.
    if (!Enabled().empty()) return false;
    for (EventSystem* es : Live())
        if (es->gameObject && !es->gameObject->isDestroyed() && es->gameObject->scene()) return true;
    return false;
}

GameObject* FindIncludingInactive(std::string_view path) {
    if (!path.empty() && path[0] == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        if (!s) continue;
        for (Transform* root : s->RootTransforms()) {
            if (root->gameObject->name != head || root->gameObject->isDestroyed()) continue;
            // For /Menu/Play the head is Menu and Find gets Play. When that finds nothing, the
            // search goes on to the next root of the same name.
            Transform* t = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
            if (t) return t->gameObject;
        }
    }
    return nullptr;
}

// The object a script names, or null after logging why it cannot take the event.
GameObject* ScriptTarget(const char* what, const std::string& path) {
    if (GameObject* go = GameObject::Find(path)) return go;
    if (FindIncludingInactive(path))
        Debug::LogError(fmt::format("EventSystem.{}: '{}' is inactive", what, path));
    else
        Debug::LogError(fmt::format("EventSystem.{}: no object at '{}'", what, path));
    return nullptr;
}

// Handlers that are not Selectables pass. An empty list would pass too, so callers refuse that
// first.
bool AllInteractable(const std::vector<Handle<Component>>& handlers) {
    for (auto& h : handlers)
        if (auto* s = dynamic_cast<Selectable*>(h.get()); s && !s->IsInteractable()) return false;
    return true;
}

PointerEventData ScriptEventData(GameObject* go) {
    // There is no real pointer here, so the centre of the object's rectangle serves as its
    // position; without a RectTransform the default positions stay.
    PointerEventData d;
    if (auto* rt = go->GetComponent<RectTransform>())
        d.position = d.pressPosition = rt->GetWorldRect().center();
    d.pointerPress = d.pointerCurrentRaycast = go;
    d.eligibleForClick = true;
    return d;
}

}  // namespace

EventSystem::EventSystem() {
    Live().push_back(this);
}

EventSystem::~EventSystem() {
    auto drop = [this](std::vector<EventSystem*>& v) {
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    };
    drop(Live());
    drop(Enabled());
}

EventSystem* EventSystem::current() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

void EventSystem::OnEnable() {
    auto& e = Enabled();
    if (std::find(e.begin(), e.end(), this) == e.end()) e.push_back(this);
}

void EventSystem::OnDisable() {
    auto& e = Enabled();
    e.erase(std::remove(e.begin(), e.end(), this), e.end());
    // Comes after the removal, so callbacks run from here already see the next enabled system as
    // current().
    ReleaseAll();
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) {
    std::vector<Graphic*> graphics = Canvas::CollectGraphics();
    // Graphics come bottom first, so walking backward finds the topmost hit.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->Raycast(screenPoint)) return (*it)->gameObject;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (!isActiveAndEnabled()) return false;
    // Zero and negative ids ask about the mouse position; a positive id must match a touch
    // reported now, otherwise the answer is false.
    if (pointerId <= 0) {
        Vector3 m = Input::mousePosition();
        return RaycastTop({m.x, m.y}) != nullptr;
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId == pointerId) return RaycastTop(t.position) != nullptr;
    }
    return false;
}

// Handlers may switch this system off (which releases every stored press) or destroy things, so
// the stored state is brought up to date before each delivery and checked after it.
void EventSystem::Update() {
    // Only the current event system reads the pointer, so that two never deliver one press twice.
    if (current() != this) return;
    auto alive = [this] { return isActiveAndEnabled() && !gameObject->isDestroyed(); };
    std::set<int> seen;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        seen.insert(t.fingerId);
        PointerEventData d;
        d.pointerId = t.fingerId;
        d.position = t.position;

        if (t.phase == TouchPhase::Began) {
            // A state left under a reused finger id is dropped without a release callback.
            m_pointers.erase(t.fingerId);
            GameObject* hit = RaycastTop(t.position);
            GameObject* press = FindHandlerTarget<PointerDownHandler>(hit);
            GameObject* click = FindHandlerTarget<PointerClickHandler>(hit);
            PointerState st;
            // An object that takes clicks but not presses still becomes the press target, so it
            // gets OnPointerUp if it handles that.
            st.press = press ? press : click;
            st.click = click;
            st.drag = FindHandlerTarget<DragHandler>(hit);
            st.pressPosition = st.lastPosition = t.position;
            // Stored before OnPointerDown, so that a handler disabling the system has this press
            // released as well.
            m_pointers[t.fingerId] = st;
            d.pressPosition = t.position;
            d.pointerCurrentRaycast = hit;
            d.eligibleForClick = true;
            if (press) {
                d.pointerPress = press;
                Execute<PointerDownHandler>(press, [&](PointerDownHandler* h) { h->OnPointerDown(d); });
                if (!alive()) return;
            }
            continue;
        }

        auto found = m_pointers.find(t.fingerId);
        if (found == m_pointers.end()) continue;  // pressed while input was off
        // A copy, because a callback may empty m_pointers and a reference into it would dangle.
        PointerState st = found->second;
        d.pressPosition = st.pressPosition;
        d.delta = t.position - st.lastPosition;
        d.pointerPress = st.press.get();

        if (!(t.position == st.lastPosition)) {
            st.lastPosition = t.position;
            m_pointers[t.fingerId] = st;
            GameObject* drag = st.drag.get();
            // Distance counts from the press point, not from the last frame: at a threshold of 10,
            // two moves of 6 in one direction start a drag on the second.
            if (drag && !st.dragging && (t.position - st.pressPosition).magnitude() >= pixelDragThreshold) {
                st.dragging = true;
                d.dragging = true;
                // A drag taken by something else (a scroll view under a button) ends the press.
                GameObject* taken = st.press.get();
                // When one object takes both the press and the drag, the press stays and a click
                // may still follow.
                if (taken == drag) taken = nullptr;
                // Forgetting both targets keeps the end of the touch from sending another
                // OnPointerUp or a click.
                if (taken) {
                    st.press = {};
                    st.click = {};
                }
                m_pointers[t.fingerId] = st;
                Execute<DragHandler>(drag, [&](DragHandler* h) { h->OnBeginDrag(d); });
                if (!alive()) return;
                if (taken) {
                    Execute<PointerUpHandler>(taken, [&](PointerUpHandler* h) { h->OnPointerUp(d); });
                    d.pointerPress = nullptr;
                    if (!alive()) return;
                }
            }
            // The frame a drag begins in reaches this too, so OnBeginDrag and the first OnDrag
            // fall in the same Update; a finger at rest sends none.
            if (st.dragging && drag) {
                d.dragging = true;
                Execute<DragHandler>(drag, [&](DragHandler* h) { h->OnDrag(d); });
                if (!alive()) return;
            }
        }

        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Erased before the callbacks, or one that disables the system would make ReleaseAll
            // release this finger a second time.
            m_pointers.erase(t.fingerId);
            GameObject* hit = RaycastTop(t.position);
            d.pointerCurrentRaycast = hit;
            d.dragging = st.dragging;
            GameObject* click = st.click.get();
            d.eligibleForClick = click != nullptr;
            if (GameObject* press = st.press.get()) {
                Execute<PointerUpHandler>(press, [&](PointerUpHandler* h) { h->OnPointerUp(d); });
                if (!alive()) return;
            }
            // A click needs the release to lead to the same click target as the press: going from
            // a button's label to its icon still counts, sliding off the button does not, and a
            // canceled touch never clicks.
            if (t.phase == TouchPhase::Ended && click &&
                FindHandlerTarget<PointerClickHandler>(hit) == click) {
                Execute<PointerClickHandler>(click, [&](PointerClickHandler* h) { h->OnPointerClick(d); });
                if (!alive()) return;
            }
            if (st.dragging) {
                if (GameObject* drag = st.drag.get())
                    Execute<DragHandler>(drag, [&](DragHandler* h) { h->OnEndDrag(d); });
                if (!alive()) return;
            }
        }
    }
    // Fingers that vanished without an end (input reset, multi-touch switched off) are released.
    std::vector<int> gone;
    // Ids are collected first and looked up again below, since a callback in Deliver may change
    // m_pointers.
    for (auto& [id, st] : m_pointers)
        if (!seen.count(id)) gone.push_back(id);
    for (int id : gone) {
        auto found = m_pointers.find(id);
        if (found == m_pointers.end()) continue;
        PointerState st = found->second;
        m_pointers.erase(found);
        Deliver(id, st);
        if (!alive()) return;
    }
}

// Ends a press without a click: OnPointerUp first, then OnEndDrag if a drag was under way.
void EventSystem::Deliver(int pointerId, const PointerState& st) {
    PointerEventData d;
    d.pointerId = pointerId;
    d.position = st.lastPosition;
    d.pressPosition = st.pressPosition;
    if (GameObject* press = st.press.get())
        Execute<PointerUpHandler>(press, [&](PointerUpHandler* h) { h->OnPointerUp(d); });
    if (st.dragging)
        if (GameObject* drag = st.drag.get())
            Execute<DragHandler>(drag, [&](DragHandler* h) { h->OnEndDrag(d); });
}

void EventSystem::ReleaseAll() {
    std::map<int, PointerState> held;
    // Taking the whole map first leaves m_pointers empty, so callbacks can neither disturb this
    // loop nor have a press released twice.
    held.swap(m_pointers);
    for (auto& [id, st] : held) Deliver(id, st);
}

bool EventSystem::Click(const std::string& path) {
    GameObject* go = ScriptTarget("Click", path);
    if (!go) return false;
    if (InputSwitchedOff()) {
        Debug::LogError(
            fmt::format("EventSystem.Click: '{}' not clicked, interface input is switched off", path));
        return false;
    }
    auto handlers = HandlersOn<PointerClickHandler>(go);
    if (handlers.empty()) {
        Debug::LogError(
            fmt::format("EventSystem.Click: '{}' is not a button (no enabled click handler)", path));
        return false;
    }
    if (!AllInteractable(handlers)) {
        Debug::LogError(fmt::format("EventSystem.Click: '{}' is not interactable", path));
        return false;
    }
    // Only OnPointerClick is sent, with no press or release around it, and parents are not
    // searched for a handler as they are for touches.
    PointerEventData d = ScriptEventData(go);
    Execute<PointerClickHandler>(go, [&](PointerClickHandler* h) { h->OnPointerClick(d); });
    return true;
}

bool EventSystem::Press(const std::string& path) {
    GameObject* go = ScriptTarget("Press", path);
    if (!go) return false;
    if (InputSwitchedOff()) {
        Debug::LogError(
            fmt::format("EventSystem.Press: '{}' not pressed, interface input is switched off", path));
        return false;
    }
    auto handlers = HandlersOn<PointerDownHandler>(go);
    if (handlers.empty()) {
        Debug::LogError(fmt::format("EventSystem.Press: '{}' has no enabled pointer-down handler", path));
        return false;
    }
    if (!AllInteractable(handlers)) {
        Debug::LogError(fmt::format("EventSystem.Press: '{}' is not interactable", path));
        return false;
    }
    // Not entered in m_pointers, so neither Update nor ReleaseAll ends this press; the script has
    // to call Release.
    PointerEventData d = ScriptEventData(go);
    Execute<PointerDownHandler>(go, [&](PointerDownHandler* h) { h->OnPointerDown(d); });
    return true;
}

bool EventSystem::Release(const std::string& path) {
    GameObject* go = ScriptTarget("Release", path);
    if (!go) return false;
    // Neither switched-off input nor interactability is checked, so a press can still be ended
    // after either has changed.
    auto handlers = HandlersOn<PointerUpHandler>(go);
    if (handlers.empty()) {
        Debug::LogError(fmt::format("EventSystem.Release: '{}' has no enabled pointer-up handler", path));
        return false;
    }
    PointerEventData d = ScriptEventData(go);
    Execute<PointerUpHandler>(go, [&](PointerUpHandler* h) { h->OnPointerUp(d); });
    return true;
}
