#pragma once
// The floating money label above the runner: amounts within a second add up on one label.
// Template/scene must set: m_FxAddMoney (TextMesh; its object is shown and hidden).
#include "engine/core/Component.h"

class TextMesh;

class AddMoney : public Component {
public:
    TextMesh* m_FxAddMoney = nullptr;
    int m_MoneyEarn = 0;
    float m_TimeDelay = 0;

    void Update() override;
    void AddMoneyEarn(int money);
};
