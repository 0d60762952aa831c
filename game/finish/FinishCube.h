#pragma once
// One numbered cube of the finish tower. Template must set: id (1-based), Xn (TextMesh).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class TextMesh;

class FinishCube : public Component {
public:
    int id = 1;
    TextMesh* Xn = nullptr;
    Vector3 m_OriginPos;

    void Awake() override;
    void OnEnable() override;

    static Color CubeColor(int id);

private:
    bool m_Stored = false;
};
