#pragma once
// Pooled money effects: the banknote dropped while flying, falling pieces, self-returning effects.
// MoneyJump: m_Speed (units/s). MoneyDrop: m_Rigid (its Rigidbody). DestroyMoney: nothing to set.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rigidbody;

class MoneyJump : public Component {
public:
    float m_Speed = 10;
    bool m_IsFalling = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float m_Age = 0;
};

class MoneyDrop : public Component {
public:
    Vector3 m_InitPos;
    Rigidbody* m_Rigid = nullptr;

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    bool m_HasInit = false;
};

class DestroyMoney : public Component {
public:
    float lifeTime = 1.0f;

    void OnEnable() override;
    void Update() override;

private:
    float m_Left = 0;
};
