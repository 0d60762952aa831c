#pragma once
// Gradient textures and the material that wears one (a sky band behind the world).
//   GradientTextureMaker::Create: up to the first 8 colours as evenly spaced keys of a 512 x 1
//   texture (nothing for no colours); the material shows it through the renderer's gradient
//   pattern, whose keys are the same.
//   GradientMaterial: the material's colour black in the main menu, white elsewhere; and a fresh
//   gradient texture in place of the shared material's old one.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Material;

enum class GradientWrap { Clamp, Repeat };
enum class GradientFilter { Point, Bilinear, Trilinear };

struct GradientTexture {
    static constexpr int width = 512, height = 1;
    std::string name;           // the material's texture name while it wears it
    std::vector<Color> keys;    // evenly spaced, left to right
    std::vector<Color> pixels;  // width x height, row by row
    GradientWrap wrapMode = GradientWrap::Clamp;
    GradientFilter filterMode = GradientFilter::Bilinear;
    bool linear = false;
};

class GradientTextureMaker {
public:
    static constexpr int width = GradientTexture::width, height = GradientTexture::height;
    static constexpr size_t kMaxKeys = 8;
    // Null for no colours. A single colour is one key at 0: the texture is that colour.
    static std::shared_ptr<GradientTexture> Create(const std::vector<Color>& colors,
                                                   GradientWrap textureWrapMode, GradientFilter filterMode,
                                                   bool isLinear, bool hasMipMap);
    // The gradient at t (0..1) through evenly spaced keys.
    static Color Evaluate(const std::vector<Color>& keys, float t);
    // The material shows the texture (its main texture becomes it); nothing for a null one.
    static void Apply(Material* material, const GradientTexture& texture);
};

class GradientMaterial : public Component {
public:
    std::vector<Color> colors;
    GradientWrap wrapMode = GradientWrap::Clamp;
    GradientFilter filterMode = GradientFilter::Bilinear;
    bool isLinear = false;
    bool hasMipMap = false;
    // The material it tints; its renderer's shared material when the builder leaves it empty.
    std::shared_ptr<Material> material;

    void SetColorAbedoGround(bool isMainMenu);
    void CreateGradientBG(bool isMenu);
    const std::shared_ptr<GradientTexture>& texture() const { return m_Texture; }

private:
    Material* Target();
    std::shared_ptr<GradientTexture> m_Texture;
};
