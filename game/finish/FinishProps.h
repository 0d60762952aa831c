#pragma once
// Props of the finish scene: option-2 partners that return to their place, drifting decorations.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BoxCollider;
class MeshRenderer;

class CharacterOpt2 : public Component {
public:
    void Awake() override;
    void OnEnable() override;

private:
    Vector3 m_LocalPos;
    bool m_Stored = false;
};

// Scene/template must set: m_speed, m_isRight; boxCollider (a trigger) optional.
class OtherMove : public Component {
public:
    float m_speed = 1;
    bool m_isRight = true;
    Vector3 m_vectorMove;
    bool isMove = true;
    Vector3 m_StartPos;
    float m_ScreenHalfWidthInWorldInit = 17;
    BoxCollider* boxCollider = nullptr;
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<std::string> textures;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void GetSizeScreenCamera();

private:
    bool m_Stored = false;
};
