/*
 * Swaps the global skybox for one sampled from the menu's gradient while the component is enabled,
 * checks it again in each LateUpdate, and gives back the level's sky on disable.
 */
#include "ui/menu/MenuSky.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "game/scenery/Gradient.h"

Skybox MenuSky::FromGradient(const std::vector<Color>& keys) {
    Skybox s;
    s.name = "menu";
    s.bottom = GradientTextureMaker::Evaluate(keys, 0);
    s.horizon = GradientTextureMaker::Evaluate(keys, 0.5f);
    s.top = GradientTextureMaker::Evaluate(keys, 1);
    return s;
}

void MenuSky::OnEnable() {
    auto* gradient = gameObject->GetComponent<GradientMaterial>();
    if (!gradient) return;
    if (!gradient->texture()) gradient->CreateGradientBG(false);
    if (!gradient->texture()) return;
    m_Menu = FromGradient(gradient->texture()->keys);
    m_Shown = true;
    // Run at once, so the level's sky is saved and replaced without waiting for the frame's own
    // update.
    LateUpdate();
}

void MenuSky::LateUpdate() {
    if (!m_Shown || RenderSettings::skybox == m_Menu) return;
    // A build while the menu is up chose the level's sky: keep it for later.
    m_Level = RenderSettings::skybox;
    RenderSettings::skybox = m_Menu;
}

void MenuSky::OnDisable() {
    // A sky set since the last LateUpdate is left alone.
    if (m_Shown && RenderSettings::skybox == m_Menu) RenderSettings::skybox = m_Level;
    m_Shown = false;
}
