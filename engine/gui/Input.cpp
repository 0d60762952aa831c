/*
 * Turns raw pointer, key and wheel events into a state that stays steady for a frame. The Feed
 * calls only queue or sum input; BeginFrame moves it into the finger and key tables, and the
 * getters read those. It must run once per frame before components read input, since it also
 * clears the previous frame's edges. Events it can't take yet stay queued in order. Virtual axes
 * bypass the queue and apply as soon as they are set.
 */
#include "engine/gui/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/gui/Screen.h"
#include "engine/log/Debug.h"

bool Input::multiTouchEnabled = true;

namespace {

struct PointerEvent {
    int finger;
    bool down;
    bool moveOnly;
    Vector2 pos;
};

struct KeyEvent {
    KeyCode key;
    bool down;
};

struct Finger {
    bool down = false;
    bool began = false;
    bool ended = false;
    Vector2 pos;
    Vector2 prevPos;
    long order = 0;  // press sequence: touches are listed in the order they went down
};

struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct State {
    std::vector<PointerEvent> pointerQueue;
    std::vector<KeyEvent> keyQueue;
    std::map<int, Finger> fingers;
    std::vector<int> listed;  // finger ids reported as touches this frame, in press order
    std::array<KeyState, static_cast<size_t>(KeyCode::Count)> keys{};
    // The transparent comparator lets GetAxis look up a string_view without building a string.
    std::map<std::string, float, std::less<>> virtualAxes;
    std::set<std::string, std::less<>> warnedAxes;
    Vector2 mouse;
    Vector2 scrollFed;
    Vector2 scroll;  // latched for this frame
    long nextOrder = 1;
};

// Built on first use, so feeding input during static initialisation still finds a constructed
// state.
State& S() {
    static State s;
    return s;
}

// Guards the array index in Key: None, Count and values beyond them are refused.
bool ValidKey(KeyCode k) {
    return k > KeyCode::None && k < KeyCode::Count;
}

KeyState& Key(KeyCode k) {
    return S().keys[static_cast<size_t>(k)];
}

bool OtherFingerDown(int finger) {
    for (auto& [id, f] : S().fingers)
        if (id != finger && f.down) return true;
    return false;
}

// Ages the fingers by a frame, applies queued events up to the first one that must wait, then
// rebuilds the touch list. Down, up, down fed for one finger between two frames takes three frames
// to play out.
void LatchPointers() {
    State& s = S();
    // Fingers lifted last frame are gone now.
    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        // A lifted finger stays for the one frame that reports its end; the others lose their edge
        // flags and start a new delta.
        if (it->second.ended && !it->second.down) {
            it = s.fingers.erase(it);
        } else {
            it->second.began = it->second.ended = false;
            it->second.prevPos = it->second.pos;
            ++it;
        }
    }
    std::set<int> edged;
    size_t i = 0;
    for (; i < s.pointerQueue.size(); ++i) {
        const PointerEvent& e = s.pointerQueue[i];
        auto found = s.fingers.find(e.finger);
        bool known = found != s.fingers.end();
        // Moves, repeats of the current state and releases of unknown fingers change only
        // positions, so they are consumed without using up the finger's edge.
        if (e.moveOnly || (known && found->second.down == e.down) || (!known && !e.down)) {
            if (known) found->second.pos = e.pos;
            // The mouse position follows finger 0 even while it isn't pressed and has no entry in
            // `fingers`.
            if (e.finger == 0) s.mouse = e.pos;
            continue;
        }
        // A second edge for this finger waits for the next frame, and so does what follows it.
        if (edged.count(e.finger)) break;
        // The press is dropped, not postponed: the finger gets no entry, so its later release is
        // ignored as unknown.
        if (e.down && !Input::multiTouchEnabled && OtherFingerDown(e.finger)) continue;
        Finger& f = s.fingers[e.finger];
        edged.insert(e.finger);
        f.down = e.down;
        f.began = e.down;
        f.ended = !e.down;
        if (e.down) {
            f.order = s.nextOrder++;
            // A finger id can be reused, so the delta must start from the new press position.
            f.prevPos = e.pos;
        }
        f.pos = e.pos;
        if (e.finger == 0) s.mouse = e.pos;
    }
    // Removes only what was consumed; the event that stopped the loop is first in line next frame.
    s.pointerQueue.erase(s.pointerQueue.begin(), s.pointerQueue.begin() + static_cast<long>(i));

    s.listed.clear();
    for (auto& [id, f] : s.fingers)
        if (f.down || f.ended) s.listed.push_back(id);
    // The map is ordered by finger id, so the press sequence has to be restored here.
    std::sort(s.listed.begin(), s.listed.end(),
              [&](int a, int b) { return s.fingers[a].order < s.fingers[b].order; });
    // Fingers already down when multi-touch is switched off stay tracked, but only the earliest
    // press is reported.
    if (!Input::multiTouchEnabled && s.listed.size() > 1) s.listed.resize(1);
}

void LatchKeys() {
    State& s = S();
    // Edges last one frame; `held` persists until a release is latched.
    for (KeyState& k : s.keys) k.down = k.up = false;
    std::set<KeyCode> edged;
    size_t i = 0;
    for (; i < s.keyQueue.size(); ++i) {
        const KeyEvent& e = s.keyQueue[i];
        KeyState& k = Key(e.key);
        // Key auto-repeat arrives as further downs; they are consumed here without a new edge.
        if (k.held == e.down) continue;
        // Stopping instead of skipping keeps the order across keys: later events for other keys
        // wait too.
        if (edged.count(e.key)) break;
        edged.insert(e.key);
        k.held = e.down;
        k.down = e.down;
        k.up = !e.down;
    }
    s.keyQueue.erase(s.keyQueue.begin(), s.keyQueue.begin() + static_cast<long>(i));
}

const Finger* Primary() {
    auto it = S().fingers.find(0);
    return it == S().fingers.end() ? nullptr : &it->second;
}

// Opposite keys cancel to 0, and holding both keys of one side still gives 1.
float KeyAxis(KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) {
    float v = 0;
    if (Key(posA).held || Key(posB).held) v += 1;
    if (Key(negA).held || Key(negB).held) v -= 1;
    return v;
}

}  // namespace

void Input::FeedPointer(bool down, Vector2 screenPos) {
    FeedTouch(0, down, screenPos);
}

void Input::FeedPointerMove(Vector2 screenPos) {
    S().pointerQueue.push_back({0, false, true, screenPos});
}

void Input::FeedTouch(int fingerId, bool down, Vector2 screenPos) {
    // Refused before queuing, so the finger table never holds a negative id.
    if (fingerId < 0) {
        Debug::LogError(fmt::format("Input: touch with a negative finger id {} ignored", fingerId));
        return;
    }
    S().pointerQueue.push_back({fingerId, down, false, screenPos});
}

void Input::FeedKey(KeyCode key, bool down) {
    if (!ValidKey(key)) {
        Debug::LogError(fmt::format("Input: unknown key code {} ignored", static_cast<int>(key)));
        return;
    }
    S().keyQueue.push_back({key, down});
}

void Input::FeedScroll(Vector2 notches) {
    // One NaN or infinity would spoil the whole frame's sum, so the entire event is dropped.
    if (!std::isfinite(notches.x) || !std::isfinite(notches.y)) return;
    S().scrollFed = S().scrollFed + notches;
}

void Input::SetVirtualAxis(std::string_view name, float value) {
    // Stored unclamped; GetAxis clamps after adding the keys.
    S().virtualAxes[std::string(name)] = std::isfinite(value) ? value : 0.0f;
}

bool Input::GetMouseButtonDown(int button) {
    // Only button 0 maps to a finger; other buttons read as false.
    const Finger* f = button == 0 ? Primary() : nullptr;
    return f && f->began;
}

bool Input::GetMouseButton(int button) {
    const Finger* f = button == 0 ? Primary() : nullptr;
    return f && f->down;
}

bool Input::GetMouseButtonUp(int button) {
    const Finger* f = button == 0 ? Primary() : nullptr;
    return f && f->ended;
}

Vector3 Input::mousePosition() {
    return {S().mouse.x, S().mouse.y, 0};
}

Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

int Input::touchCount() {
    return static_cast<int>(S().listed.size());
}

Touch Input::GetTouch(int index) {
    State& s = S();
    if (index < 0 || index >= static_cast<int>(s.listed.size())) {
        Debug::LogError(fmt::format("Input.GetTouch({}) out of range ({} touches)", index, s.listed.size()));
        return {};
    }
    int id = s.listed[static_cast<size_t>(index)];
    // Listed ids are always in the table, because fingers are erased only in LatchPointers, which
    // then rebuilds the list.
    const Finger& f = s.fingers[id];
    Touch t;
    t.fingerId = id;
    t.position = f.pos;
    t.deltaPosition = f.began ? Vector2::zero() : f.pos - f.prevPos;
    // Edges win over movement: a finger that moved and lifted in one frame reports Ended, with its
    // movement still in deltaPosition.
    if (f.began)
        t.phase = TouchPhase::Began;
    else if (f.ended)
        t.phase = TouchPhase::Ended;
    else if (!(f.pos == f.prevPos))
        t.phase = TouchPhase::Moved;
    else
        t.phase = TouchPhase::Stationary;
    return t;
}

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && Key(key).held;
}
bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && Key(key).down;
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && Key(key).up;
}

bool Input::anyKey() {
    for (const KeyState& k : S().keys)
        if (k.held) return true;
    return GetMouseButton(0);
}

bool Input::anyKeyDown() {
    for (const KeyState& k : S().keys)
        if (k.down) return true;
    return GetMouseButtonDown(0);
}

float Input::GetAxis(std::string_view name) {
    State& s = S();
    float keys;
    if (name == "Horizontal") {
        keys = KeyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    } else if (name == "Vertical") {
        keys = KeyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    } else {
        auto v = s.virtualAxes.find(name);
        // A name without keys works once SetVirtualAxis has set it, even to 0.
        if (v != s.virtualAxes.end()) return Mathf::Clamp(v->second, -1.0f, 1.0f);
        // insert reports true only for a new name, which limits the error to one per name.
        if (s.warnedAxes.insert(std::string(name)).second)
            Debug::LogError(fmt::format("Input axis '{}' is not set up", name));
        return 0;
    }
    auto v = s.virtualAxes.find(name);
    float extra = v == s.virtualAxes.end() ? 0.0f : v->second;
    // Right held with a virtual -0.4 gives 0.6; with +0.5 the sum of 1.5 is cut to 1.
    return Mathf::Clamp(keys + extra, -1.0f, 1.0f);
}

void Input::BeginFrame() {
    LatchPointers();
    LatchKeys();
    // Copy before clearing: notches fed after this point count towards the next frame.
    S().scroll = S().scrollFed;
    S().scrollFed = Vector2::zero();
}

void Input::Reset() {
    // Also drops queued events and the list of warned axes, so an unknown axis logs again.
    S() = State{};
    multiTouchEnabled = true;
    Screen::Reset();
}
