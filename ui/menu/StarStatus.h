#pragma once
// The start-status chooser: start as a Hobo, or as Decent for a rewarded ad.
// Scene sets: m_Hobo, m_Decent (buttons; each may carry an AttentionPulse).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Button;

class StarStatus : public Component {
public:
    Button* m_Hobo = nullptr;
    Button* m_Decent = nullptr;

    void Start() override;
    void OnClickHobo();
    void OnClickDecent();

private:
    // The buttons may sit anywhere in the scene; their handlers end with this chooser.
    EventConnection m_HoboClick;
    EventConnection m_DecentClick;
};
