/*
 * Folds mouse, fingers and the Space key into one primary pointer plus numbered extra touches, and
 * passes them to Input. The first device to press owns the primary pointer until it lets go.
 * FeedPrimary reports presses and releases of that pointer, while moves feed Input directly.
 * Positions depend on the sizes last given to SetSizes, which ToScreen and HoldPoint use to reach
 * screen pixels.
 */
#include "render/InputBridge.h"

#include "engine/gui/Input.h"

void InputBridge::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // Window sizes of 0 or less become 1 because ToScreen divides by them; missing pixel sizes
    // fall back to the window size.
    m_windowW = windowWidth > 0 ? windowWidth : 1;
    m_windowH = windowHeight > 0 ? windowHeight : 1;
    m_pixelW = pixelWidth > 0 ? pixelWidth : m_windowW;
    m_pixelH = pixelHeight > 0 ? pixelHeight : m_windowH;
}

Vector2 InputBridge::ToScreen(float x, float y) const {
    float sx = static_cast<float>(m_pixelW) / m_windowW, sy = static_cast<float>(m_pixelH) / m_windowH;
    // Window y runs down and screen y runs up: in an 800x600 window with 1600x1200 pixels, (100,
    // 50) becomes (200, 1100).
    return {x * sx, static_cast<float>(m_pixelH) - y * sy};
}

Vector2 InputBridge::HoldPoint() const {
    return {spaceHoldPoint.x * m_pixelW, spaceHoldPoint.y * m_pixelH};
}

// One primary pointer, whichever device holds it; the position follows the device that pressed.
void InputBridge::FeedPrimary() {
    bool down = pointerDown();
    // m_wasDown lets exactly one release through; further calls with nothing held feed nothing.
    if (down || m_wasDown) Input::FeedPointer(down, m_pointer);
    m_wasDown = down;
}

void InputBridge::MouseButton(bool down, int x, int y) {
    if (m_primaryFinger != kNoFinger) return;
    if (down && m_spaceDown) return;  // already held by Space
    m_mouseDown = down;
    m_pointer = ToScreen(static_cast<float>(x), static_cast<float>(y));
    FeedPrimary();
}

void InputBridge::Wheel(float x, float y, bool flipped) {
    Input::FeedScroll(flipped ? Vector2{-x, -y} : Vector2{x, y});
}

void InputBridge::MouseMove(int x, int y) {
    if (m_primaryFinger != kNoFinger || (m_spaceDown && !m_mouseDown)) return;
    m_pointer = ToScreen(static_cast<float>(x), static_cast<float>(y));
    if (m_mouseDown)
        Input::FeedPointer(true, m_pointer);
    else
        Input::FeedPointerMove(m_pointer);
}

void InputBridge::Finger(long long fingerId, bool down, float nx, float ny) {
    Vector2 p = ToScreen(nx * m_windowW, ny * m_windowH);
    if (down) {
        if (!pointerDown()) {
            m_primaryFinger = fingerId;
            m_pointer = p;
            FeedPrimary();
            return;
        }
        // Extra ids start at 1 and take the highest in use plus one: with 1 and 3 held, the next
        // finger gets 4.
        int id = 1;
        for (auto& [sdl, engineId] : m_extraFingers)
            if (engineId >= id) id = engineId + 1;
        m_extraFingers[fingerId] = id;
        Input::FeedTouch(id, true, p);
        return;
    }
    if (fingerId == m_primaryFinger) {
        m_primaryFinger = kNoFinger;
        m_pointer = p;
        FeedPrimary();
        return;
    }
    auto it = m_extraFingers.find(fingerId);
    if (it == m_extraFingers.end()) return;
    Input::FeedTouch(it->second, false, p);
    m_extraFingers.erase(it);
}

void InputBridge::FingerMove(long long fingerId, float nx, float ny) {
    Vector2 p = ToScreen(nx * m_windowW, ny * m_windowH);
    if (fingerId == m_primaryFinger) {
        m_pointer = p;
        Input::FeedPointer(true, p);
        return;
    }
    auto it = m_extraFingers.find(fingerId);
    if (it != m_extraFingers.end()) Input::FeedTouch(it->second, true, p);
}

InputBridge::Action InputBridge::Key(KeyCode key, bool down, bool repeat) {
    if (repeat) return Action::None;
    if (key != KeyCode::None) Input::FeedKey(key, down);
    if (key == KeyCode::Space) {
        // If another device holds the pointer, m_spaceDown stays false, so letting go of Space
        // later releases nothing.
        if (down && !pointerDown()) {
            m_spaceDown = true;
            m_pointer = HoldPoint();
            FeedPrimary();
        } else if (!down && m_spaceDown) {
            m_spaceDown = false;
            FeedPrimary();
        }
        return Action::None;
    }
    if (!down) return Action::None;
    if (key == KeyCode::Escape) return Action::Back;
    if (key == KeyCode::F12) return Action::Screenshot;
    return Action::None;
}

void InputBridge::ReleaseAll() {
    if (m_spaceDown) Input::FeedKey(KeyCode::Space, false);
    m_mouseDown = m_spaceDown = false;
    m_primaryFinger = kNoFinger;
    // The held flags are cleared before this call so that it can feed the release; extra touches
    // then end at the last pointer position.
    FeedPrimary();
    for (auto& [sdl, id] : m_extraFingers) Input::FeedTouch(id, false, m_pointer);
    m_extraFingers.clear();
}
