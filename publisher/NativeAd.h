#pragma once
// A native-ad placeholder in a screen: its rectangle, measured once and shared by every
// placeholder, is where the native ad goes.
#include <string>

#include "engine/core/Component.h"

class Camera;

class NativeAd : public Component {
public:
    Camera* uiCamera = nullptr;  // none for an overlay canvas
    // A horizontal ad is at most 1.2 times as wide as it is high, centred in the placeholder.
    bool horizontal = false;

    static inline bool firstFlg = true;
    static inline float m_x = 0, m_y = 0, m_width = 0, m_height = 0;

    // The placeholder last created; logs an error when there is none.
    static NativeAd* Instance();
    // Forgets the shared measurement (a new screen size).
    static void ResetMeasurement() { firstFlg = true; }

    void Awake() override;
    void OnDestroy() override;

    // When a native ad is ready: the facade shows it over the placeholder.
    void ShowNativeAd(const std::string& nativePos);

    // x from the left, y from the top edge, in screen pixels.
    float GetX();
    float GetY();
    float GetWidth();
    float GetHeight();

private:
    void MeasureFirst();
};
