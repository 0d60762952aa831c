/*
 * Tracks whether the held material is private; assigning a shared one ends that, so the next
 * material() call makes a copy again.
 */
#include "engine/graphics/Renderer.h"

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = false;
}

Material* Renderer::material() {
    if (!m_ownsMaterial) {
        m_material = m_material ? std::make_shared<Material>(*m_material) : std::make_shared<Material>();
        if (m_material->name.find(" (Instance)") == std::string::npos) m_material->name += " (Instance)";
        m_ownsMaterial = true;
    }
    return m_material.get();
}
