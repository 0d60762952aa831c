#pragma once
// The billionaire's bonus bar: an arrow swings across a dial, fastest in the middle; the stop
// picks finish option 1, 2 or 3.
// Scene must set: m_Arrow (rotated about z), m_SubSpeed (the halve-speed button, optional).
// The stop button's onClick is bound to StopRotate.
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Button;
class GameObject;

class PowerBar : public Component {
public:
    GameObject* m_Arrow = nullptr;
    Button* m_SubSpeed = nullptr;
    float currentPoint = 0;
    bool isRight = false;
    float speed = 360;
    int m_IsStop = 0;
    float willPoint = -1000;
    int m_OptionNum = 1;
    float m_XSpeedRot = 1;
    float m_ConfigSpeedFib = 1;
    float v0 = 120, v1 = 130, v2 = 420, v3 = 500;
    float k0 = 0, k1 = 0, k2 = 0, k3 = 0, k4 = 0, k5 = 0;
    float goc1 = 0, goc2 = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void StopRotate();
    void OnClickSubSpeed();
    // Reads "cf_speed_powerbar" into the anchors (kept when malformed) and derives the slopes.
    void ConfigSpeed(const std::string& value);
    // The base speed at angle p (before the two factors); `current` is kept at p = 76.
    float BaseSpeed(float p, float current) const;
    // Option and coast point of a stop at angle p moving in the given direction.
    static void Classify(float p, bool increasing, int& option, float& coastTo);

private:
    void SetArrow();
    void ComputeSlopes();
    Routine AfterStop(int option);
    bool m_StopScheduled = false;
};
