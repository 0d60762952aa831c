/*
 * Gives access by property name to a material's values. "_Color" and "_EmissionColor" lead to the
 * public fields, other names to one map for floats and one for colours, and texture offset and
 * scale accept only "_MainTex".
 */
#include "engine/graphics/Material.h"

#include "engine/log/Debug.h"

namespace {
// `what` is the calling method's name, used in the error message.
bool IsMainTex(const std::string& property, const char* what) {
    if (property == "_MainTex") return true;
    Debug::LogError(fmt::format("Material.{}: no texture property '{}' (only _MainTex)", what, property));
    return false;
}
}  // namespace

std::shared_ptr<Material> Material::Create(std::string name, Color color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

void Material::SetFloat(const std::string& property, float value) {
    m_floats[property] = value;
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = m_floats.find(property);
    return it == m_floats.end() ? fallback : it->second;
}

void Material::SetColor(const std::string& property, Color value) {
    // Writing the field rather than the map keeps access by name and direct access in agreement.
    if (property == "_Color")
        color = value;
    else if (property == "_EmissionColor")
        emissionColor = value;
    else
        m_colors[property] = value;
}

Color Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emissionColor;
    auto it = m_colors.find(property);
    // An unset colour reads as black, so only HasProperty can tell it from a stored black.
    return it == m_colors.end() ? Color::black() : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    return property == "_Color" || property == "_EmissionColor" || m_floats.count(property) ||
           m_colors.count(property);
}

void Material::SetTextureOffset(const std::string& property, Vector2 offset) {
    if (IsMainTex(property, "SetTextureOffset")) mainTextureOffset = offset;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    // A wrong name yields the neutral offset of zero after the error is logged.
    return IsMainTex(property, "GetTextureOffset") ? mainTextureOffset : Vector2::zero();
}

void Material::SetTextureScale(const std::string& property, Vector2 scale) {
    if (IsMainTex(property, "SetTextureScale")) mainTextureScale = scale;
}

Vector2 Material::GetTextureScale(const std::string& property) const {
    // The neutral scale is one, not zero, so the texture keeps its size.
    return IsMainTex(property, "GetTextureScale") ? mainTextureScale : Vector2::one();
}
