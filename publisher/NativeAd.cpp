/*
 * Places a native ad over a screen placeholder. ShowNativeAd asks the getters for the rectangle,
 * and whichever getter runs first measures it for all of them.
 */
#include "publisher/NativeAd.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"
#include "engine/log/Debug.h"
#include "publisher/MRXSDKManager.h"

namespace {
Handle<NativeAd> g_instance;
}

NativeAd* NativeAd::Instance() {
    NativeAd* n = g_instance.get();
    if (!n) Debug::LogError("s_instance == null ");
    return n;
}

void NativeAd::Awake() {
    g_instance = this;
}

void NativeAd::OnDestroy() {
    // Only the current placeholder clears the handle, so destroying an older one leaves its
    // successor in place.
    if (g_instance.get() == this) g_instance = Handle<NativeAd>();
}

void NativeAd::ShowNativeAd(const std::string& nativePos) {
    MRXSDKManager* sdk = MRXSDKManager::Instance();
    if (!sdk || !sdk->IsNativeReady()) return;
    sdk->ShowNative(nativePos, GetX(), GetY(), GetWidth(), GetHeight());
}

void NativeAd::MeasureFirst() {
    if (!firstFlg) return;
    RectTransform* rect = gameObject->GetComponent<RectTransform>();
    // Leaves the flag set, so a later call tries again.
    if (!rect) return;
    // Interface canvases are screen overlays: world corners are screen points already.
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const Vector3 topLeft = corners[1];
    const Vector3 bottomRight = corners[3];
    const Vector3 centre = transform->position();
    const float w = bottomRight.x - topLeft.x;
    const float h = std::fabs(bottomRight.y - topLeft.y);
    m_x = topLeft.x;
    // Flips to a distance from the top: height 1920, centre 300 and h 200 give 1520. The position
    // is the pivot, so this assumes a centred one.
    m_y = static_cast<float>(Screen::height()) - (h * 0.5f + centre.y);
    if (!horizontal) {
        m_width = w;
        m_height = h;
    } else {
        // A 600 by 200 placeholder gives height 200, width 240 and x moved right by 180; one 220
        // wide keeps its full width.
        m_height = std::min(h, w);
        const float candidate = m_height * 1.2f;
        if (w > candidate) {
            m_width = candidate;
            m_x += (w - candidate) * 0.5f;
        } else {
            m_width = w;
        }
    }
    firstFlg = false;
}

float NativeAd::GetX() {
    MeasureFirst();
    return m_x;
}
float NativeAd::GetY() {
    MeasureFirst();
    return m_y;
}
float NativeAd::GetWidth() {
    MeasureFirst();
    return m_width;
}
float NativeAd::GetHeight() {
    MeasureFirst();
    return m_height;
}
