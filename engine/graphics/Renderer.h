#pragma once
// Base of what draws in 3D: a material, shadow switches, the enabled flag (Component's).
#include <memory>

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

class Renderer : public Component {
public:
    bool castShadows = true;
    bool receiveShadows = true;

    // Possibly shared with other renderers; changing it changes them all.
    const std::shared_ptr<Material>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first use a copy of the shared one (or a new default
    // material) replaces it, so changes stay on this renderer.
    Material* material();
    bool hasOwnMaterial() const { return m_ownsMaterial; }

private:
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
};
