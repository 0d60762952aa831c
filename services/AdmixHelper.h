#pragma once
// Billboard ad slots in the 3D scene. No billboard is ever handed out: genAd answers nothing.
#include "engine/core/Math.h"

class Transform;

enum class AdmixType : int { Size6x5 = 0 };

class AdMixObject {
public:
    void setFollowY(bool isfl, float yTaget) {
        isFollowY = isfl;
        yTarget = yTaget;
    }
    Transform* transform = nullptr;
    bool isFollowY = false;
    float yTarget = 0;
};

class AdmixHelper {
public:
    static AdmixHelper* Instance();
    AdMixObject* genAd(AdmixType type, Vector3 pos, Vector3 forward, Transform* target, int stateLookat,
                       bool isFloowY);
    void freeAll();
};
