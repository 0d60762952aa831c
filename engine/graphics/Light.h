#pragma once
// A scene light. A directional light shines along its Transform's forward.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;

    // Enabled lights on active objects, in enable order.
    static std::vector<Light*> allLights();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};
