#pragma once
// The wheel's prize popup: the segment's picture, the money banked (if it is money) and the
// mission it counts for; "collect" plays the publisher's interstitial and then closes.
#include <vector>

#include "engine/core/Component.h"

class GameObject;
class Text;

class PopupSpin : public Component {
public:
    GameObject* getIt = nullptr;      // the collect button
    std::vector<GameObject*> images;  // one picture per segment, all under one parent
    Text* title = nullptr;

    // From the panel, when the wheel stops on `segment`.
    void Show(int segment);
    void OnGetIt();
    void Hide();
    int segment() const { return m_Segment; }

private:
    int m_Segment = -1;
    bool m_Collecting = false;
};

// A second, simpler wheel with the same constants: it turns its own object and shows the same
// popup, without sounds, counters or logging. The game never starts it.
class Spin : public Component {
public:
    PopupSpin* popup = nullptr;
    float spinDuration = 4;
    void StartSpin();
    bool isSpinning() const { return m_Spinning; }

private:
    bool m_Spinning = false;
};
