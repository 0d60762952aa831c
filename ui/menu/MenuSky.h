#pragma once
// The sky behind the main menu: while the menu's panel is up, the sky is the gradient of the
// GradientMaterial on the same object (its first key at the ground, its last at the top); when the
// menu goes, the level's own sky comes back (also one a level build set meanwhile).
#include "engine/core/Component.h"
#include "engine/graphics/RenderSettings.h"

class MenuSky : public Component {
public:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    // The sky of a gradient: bottom, horizon (half way) and top.
    static Skybox FromGradient(const std::vector<Color>& keys);

private:
    Skybox m_Menu;
    Skybox m_Level;
    bool m_Shown = false;
};
