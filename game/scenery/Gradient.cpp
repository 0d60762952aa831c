/*
 * Builds a one-row colour gradient from a list of keys and puts it on a material. GradientMaterial
 * finds the material, sets its colour, makes the texture and has the maker copy name, pattern and
 * keys across.
 */
#include "game/scenery/Gradient.h"

#include <algorithm>
#include <atomic>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"

namespace {
// Number used in texture names; atomic, so textures made on different threads still get different
// names.
std::atomic<int> s_made{0};
}

Color GradientTextureMaker::Evaluate(const std::vector<Color>& keys, float t) {
    if (keys.empty()) return Color::white();
    if (keys.size() == 1) return keys[0];
    // With three keys and t = 0.75, x is 1.5: halfway between keys 1 and 2.
    float x = Mathf::Clamp01(t) * static_cast<float>(keys.size() - 1);
    // At t = 1, x is the last index. Holding i at size - 2 keeps i + 1 in range and lets the blend
    // factor reach 1, which gives the last key.
    size_t i = std::min(static_cast<size_t>(x), keys.size() - 2);
    return Color::Lerp(keys[i], keys[i + 1], x - static_cast<float>(i));
}

std::shared_ptr<GradientTexture> GradientTextureMaker::Create(const std::vector<Color>& colors,
                                                              GradientWrap textureWrapMode,
                                                              GradientFilter filterMode, bool isLinear,
                                                              bool /*hasMipMap: never mipmapped*/) {
    if (colors.empty()) return nullptr;
    auto tex = std::make_shared<GradientTexture>();
    tex->keys.assign(colors.begin(), colors.begin() + static_cast<long>(std::min(colors.size(), kMaxKeys)));
    tex->wrapMode = textureWrapMode;
    tex->filterMode = filterMode;
    tex->linear = isLinear;
    tex->name = fmt::format("gradient{}", ++s_made);
    tex->pixels.reserve(width * height);
    // Dividing by the width samples t from 0 to 511/512, so the last pixel stops just short of the
    // last key.
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < width; ++i)
            tex->pixels.push_back(Evaluate(tex->keys, static_cast<float>(i) / width));
    return tex;
}

void GradientTextureMaker::Apply(Material* material, const GradientTexture& texture) {
    if (!material) return;
    material->mainTexture = texture.name;
    material->mainTexturePattern = TexturePattern::Gradient;
    material->mainTextureColors = texture.keys;
}

Material* GradientMaterial::Target() {
    // The renderer is asked only while no material is set; what it gives is kept for later calls.
    if (!material)
        if (Renderer* r = gameObject->GetComponent<Renderer>()) material = r->sharedMaterial();
    return material.get();
}

void GradientMaterial::SetColorAbedoGround(bool isMainMenu) {
    if (Material* m = Target()) m->color = isMainMenu ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
}

void GradientMaterial::CreateGradientBG(bool isMenu) {
    SetColorAbedoGround(isMenu);
    Material* m = Target();
    if (!m) return;
    // The old texture goes with the old pointer; the material only names the new one.
    m_Texture = GradientTextureMaker::Create(colors, wrapMode, filterMode, isLinear, hasMipMap);
    if (m_Texture)
        GradientTextureMaker::Apply(m, *m_Texture);
    else
        m->mainTexture.clear();
}
