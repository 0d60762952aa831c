/*
 * Paints small square RGBA pictures on the CPU, pixel by pixel, from a pattern kind and a name.
 * The name is hashed into a seed, the seed drives a repeatable noise, and the chosen pattern turns
 * position and noise into a colour that a canvas rounds to bytes. Gradients take a separate path
 * that uses the description's own colours and no seed. Nothing is kept between calls, so equal
 * descriptions give equal pixels.
 */
#include "render/Looks.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// FNV-1a: each byte is xored in, then multiplied, with the unsigned product wrapping at 32 bits.
// The cast to uint8_t keeps chars above 127 from sign-extending into the upper bits.
uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// Cheap value noise on a wrapping lattice, so textures tile.
float Noise(int x, int y, int size, uint32_t seed) {
    // The double modulo folds negative coordinates into the lattice too: with size 64, x = -1
    // becomes 63 and x = 64 becomes 0.
    uint32_t h = (static_cast<uint32_t>((x % size + size) % size) * 73856093u) ^
                 (static_cast<uint32_t>((y % size + size) % size) * 19349663u) ^ seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffff) / 65535.0f;
}

struct Canvas {
    int size;
    std::vector<uint8_t> px;
    explicit Canvas(int s) : size(s), px(static_cast<size_t>(s) * s * 4, 255) {}
    void Set(int x, int y, Color c) {
        // Rows follow one another at 4 bytes per pixel. The index is not checked, so x and y must
        // lie within 0..size-1.
        uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
        // Clamping comes first because converting a float outside the byte's range is undefined.
        // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5, stored as 128.
        p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
        p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
        p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
        p[3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255 + 0.5f);
    }
};

Color Grey(float v) {
    return {v, v, v, 1};
}
Color Scale(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}

std::vector<uint8_t> Gradient(std::vector<Color> keys, int size) {
    if (keys.empty()) keys.push_back(Color::white());
    if (keys.size() > 8) keys.resize(8);
    Canvas cv(size);
    for (int x = 0; x < size; ++x) {
        // Spreads the keys evenly so that the last column lands on the last key. With 3 keys and
        // size 64, x = 21 gives t = 0.667, a mix of keys 0 and 1, while x = 63 gives t = 2, where
        // i and j both stop at key 2. The size must be above 1.
        float t = static_cast<float>(x) / (size - 1) * (keys.size() - 1);
        size_t i = std::min(static_cast<size_t>(t), keys.size() - 1);
        size_t j = std::min(i + 1, keys.size() - 1);
        Color c = Color::Lerp(keys[i], keys[j], t - static_cast<float>(i));
        for (int y = 0; y < size; ++y) cv.Set(x, y, c);
    }
    // A member of a local is not moved implicitly on return; without std::move the whole buffer
    // would be copied.
    return std::move(cv.px);
}

}  // namespace

std::vector<uint8_t> TexturePixels(const TextureDesc& texture, int& size) {
    size = 64;
    if (texture.pattern == TexturePattern::Gradient) return Gradient(texture.colors, size);
    Canvas cv(size);
    const uint32_t seed = Hash(texture.name);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float n = Noise(x, y, size, seed);
            Color c;
            switch (texture.pattern) {
                case TexturePattern::Road:
                    c = Grey(0.55f + 0.1f * n);
                    // Dashed centre line along v, edge lines along the borders.
                    if (std::abs(x - size / 2) <= 1 && (y % 32) < 18) c = Grey(0.98f);
                    if (x <= 2 || x >= size - 3) c = Grey(0.92f);
                    break;
                case TexturePattern::Stripe:
                    // Diagonal bands 8 pixels wide; their period of 16 divides 64, so they meet
                    // across the tile's edges.
                    c = ((x + y) / 8) % 2 ? Grey(1.0f) : Grey(0.78f);
                    break;
                case TexturePattern::Grid:
                    // Only the first row and column of each cell are drawn dark; the neighbouring
                    // cell or the next tile closes the other two sides.
                    c = (x % 16 == 0 || y % 16 == 0) ? Grey(0.6f) : Grey(0.95f - 0.05f * n);
                    break;
                case TexturePattern::Brick: {
                    int row = y / 8;
                    // Odd rows shift by half a brick: at y = 10 the row is 1, so x = 8 gives bx =
                    // 0, a vertical joint.
                    int bx = (x + (row % 2) * 8) % 16;
                    bool mortar = y % 8 == 0 || bx == 0;
                    c = mortar ? Grey(0.85f) : Color{0.75f + 0.1f * n, 0.38f, 0.3f, 1};
                    break;
                }
                case TexturePattern::Water: {
                    float w = std::sin((x + 4 * std::sin(y * 0.3f)) * 0.4f);
                    c = w > 0.85f ? Color{0.85f, 0.95f, 1, 1} : Color{0.35f + 0.1f * n, 0.65f, 0.95f, 1};
                    break;
                }
                case TexturePattern::Wood: {
                    // The noise is sampled once per 8x8 block, on a lattice of size / 8, and
                    // shifts the grain's phase by up to 3 radians.
                    float g = std::sin(x * 0.5f + 3 * Noise(x / 8, y / 8, size / 8, seed));
                    c = Color{0.62f + 0.08f * g, 0.42f + 0.06f * g, 0.25f, 1};
                    break;
                }
                case TexturePattern::Grass:
                    c = Color{0.45f + 0.15f * n, 0.75f + 0.15f * n, 0.35f, 1};
                    break;
                case TexturePattern::Banknote: {
                    // Distances are scaled by the oval's radii, about 14 by 19 pixels here, so the
                    // inside is where the squares sum to less than 1.
                    float dx = (x - size / 2) / (size * 0.22f), dy = (y - size / 2) / (size * 0.3f);
                    bool border = x < 4 || y < 4 || x >= size - 4 || y >= size - 4;
                    bool oval = dx * dx + dy * dy < 1.0f;
                    c = border ? Color{0.3f, 0.6f, 0.35f, 1}
                               : (oval ? Color{0.85f, 0.97f, 0.85f, 1}
                                       : Color{0.55f + 0.1f * n, 0.85f, 0.55f, 1});
                    break;
                }
                case TexturePattern::Cloud: {
                    // Soft white puffs on nothing; it tiles (whole periods across the texture).
                    float u = x * 6.2831853f / size, v = y * 6.2831853f / size;
                    float f = 0.5f + 0.3f * std::sin(2 * u + std::sin(3 * v)) +
                              0.25f * std::sin(2 * v + 1.7f * std::cos(u));
                    // Transparent up to f = 0.62 and dense from 1.02: f = 0.82 gives 0.2 * 2.5 =
                    // 0.5, which the noise then lowers by at most 15%.
                    float a = std::clamp((f - 0.62f) * 2.5f, 0.0f, 1.0f) * (0.85f + 0.15f * n);
                    c = {1, 1, 1, a};
                    break;
                }
                // Gradient has already returned above; its label here only completes the switch.
                case TexturePattern::Checker:
                case TexturePattern::Gradient: {
                    // Tinted from the name, so that a scrolling texture still visibly moves.
                    float tint = static_cast<float>(seed % 1000) / 1000.0f;
                    bool odd = ((x / 16) + (y / 16)) % 2;
                    c = odd ? Color{0.8f + 0.2f * tint, 0.85f, 1.0f - 0.2f * tint, 1} : Grey(1.0f);
                    c = Scale(c, 0.95f + 0.05f * n);
                    break;
                }
            }
            cv.Set(x, y, c);
        }
    return std::move(cv.px);
}
