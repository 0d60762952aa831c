#pragma once
// Surface settings shared by renderers. A renderer holds a shared pointer: several renderers
// may draw with one material; Renderer::material() gives a renderer its own copy first.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// How the renderer paints a stand-in texture; the material's builder chooses it.
enum class TexturePattern {
    Checker,
    Road,
    Stripe,
    Grid,
    Brick,
    Water,
    Wood,
    Grass,
    Banknote,
    Gradient,
    Cloud
};

class Material {
public:
    std::string name;
    Color color = Color::white();
    std::string mainTexture;  // texture name (materials of one name share it); empty for none
    TexturePattern mainTexturePattern = TexturePattern::Checker;
    std::vector<Color> mainTextureColors;  // a gradient's colours, left to right
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
    bool transparent = false;
    Color emissionColor = Color::black();

    static std::shared_ptr<Material> Create(std::string name = "Material", Color color = Color::white());

    // Named shader values ("_PERCENT" on fill materials). "_Color" and "_EmissionColor" are the
    // fields above.
    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    void SetColor(const std::string& property, Color value);
    Color GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const;
    // "_MainTex" is the main texture's offset and scale; other names are ignored with an error.
    void SetTextureOffset(const std::string& property, Vector2 offset);
    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureScale(const std::string& property, Vector2 scale);
    Vector2 GetTextureScale(const std::string& property) const;

private:
    std::map<std::string, float> m_floats;
    std::map<std::string, Color> m_colors;
};
