#include "render/Looks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace {

uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// Cheap value noise on a wrapping lattice, so textures tile.
float Noise(int x, int y, int size, uint32_t seed) {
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
        uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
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

bool ParseHexColor(std::string_view s, Color& out) {
    std::string t(s);
    t.erase(std::remove_if(t.begin(), t.end(), [](unsigned char c) { return std::isspace(c); }), t.end());
    if (t.size() != 7 && t.size() != 9) return false;
    if (t[0] != '#' || !std::all_of(t.begin() + 1, t.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return false;
    out = Color::FromHex(t.c_str());
    return true;
}

std::vector<uint8_t> Gradient(std::string_view keysText, int size) {
    std::vector<Color> keys;
    while (!keysText.empty()) {
        size_t comma = keysText.find(',');
        Color c;
        if (ParseHexColor(keysText.substr(0, comma), c)) keys.push_back(c);
        if (comma == std::string_view::npos) break;
        keysText.remove_prefix(comma + 1);
    }
    if (keys.empty()) keys.push_back(Color::white());
    if (keys.size() > 8) keys.resize(8);
    Canvas cv(size);
    for (int x = 0; x < size; ++x) {
        float t = static_cast<float>(x) / (size - 1) * (keys.size() - 1);
        size_t i = std::min(static_cast<size_t>(t), keys.size() - 1);
        size_t j = std::min(i + 1, keys.size() - 1);
        Color c = Color::Lerp(keys[i], keys[j], t - static_cast<float>(i));
        for (int y = 0; y < size; ++y) cv.Set(x, y, c);
    }
    return std::move(cv.px);
}

}  // namespace

bool NameHas(std::string_view name, std::string_view word) {
    if (word.size() > name.size()) return false;
    for (size_t i = 0; i + word.size() <= name.size(); ++i) {
        bool match = true;
        for (size_t k = 0; k < word.size() && match; ++k)
            match = std::tolower(static_cast<unsigned char>(name[i + k])) == word[k];
        if (match) return true;
    }
    return false;
}

SkyLook SkyFor(std::string_view skybox, int backgroundId) {
    static const SkyLook kSkies[7] = {
        {{0.30f, 0.55f, 0.92f, 1}, {0.74f, 0.87f, 0.98f, 1}, {0.86f, 0.91f, 0.96f, 1}},  // day
        {{0.36f, 0.32f, 0.62f, 1}, {1.00f, 0.64f, 0.46f, 1}, {0.96f, 0.77f, 0.62f, 1}},  // sunset
        {{0.22f, 0.60f, 0.78f, 1}, {0.72f, 0.93f, 0.90f, 1}, {0.80f, 0.95f, 0.88f, 1}},  // fresh
        {{0.18f, 0.16f, 0.42f, 1}, {0.74f, 0.46f, 0.70f, 1}, {0.52f, 0.36f, 0.56f, 1}},  // dusk
        {{0.42f, 0.64f, 0.95f, 1}, {1.00f, 0.88f, 0.62f, 1}, {0.96f, 0.86f, 0.72f, 1}},  // golden
        {{0.56f, 0.70f, 0.90f, 1}, {0.92f, 0.95f, 1.00f, 1}, {1.00f, 1.00f, 1.00f, 1}},  // winter day
        {{0.05f, 0.08f, 0.22f, 1}, {0.26f, 0.33f, 0.56f, 1}, {0.40f, 0.45f, 0.60f, 1}},  // winter night
    };
    struct Word {
        const char* word;
        int sky;
    };
    static const Word kWords[] = {{"sunset", 1}, {"evening", 1}, {"dusk", 3},   {"purple", 3}, {"night", 6},
                                  {"snow", 5},   {"winter", 5},  {"xmas", 5},   {"noel", 5},   {"gold", 4},
                                  {"desert", 4}, {"green", 2},   {"garden", 2}, {"day", 0},    {"blue", 0}};
    for (const Word& w : kWords)
        if (NameHas(skybox, w.word)) return kSkies[w.sky];
    int id = backgroundId % 7;
    return kSkies[id < 0 ? id + 7 : id];
}

UiShape ShapeForSprite(std::string_view sprite) {
    for (const char* w : {"circle", "dot", "ellipse", "radial"})
        if (NameHas(sprite, w)) return UiShape::Ellipse;
    for (const char* w : {"btn", "button", "panel", "popup", "frame", "box"})
        if (NameHas(sprite, w)) return UiShape::RoundedRect;
    return UiShape::Rect;
}

ParticleLook LookForEffect(std::string_view name) {
    ParticleLook l;
    auto set3 = [&l](Color a, Color b, Color c) {
        l.colors[0] = a;
        l.colors[1] = b;
        l.colors[2] = c;
        l.colorCount = 3;
    };
    if (NameHas(name, "money") || NameHas(name, "cash") || NameHas(name, "note") || NameHas(name, "dollar")) {
        set3({0.45f, 0.85f, 0.45f, 1}, {0.30f, 0.70f, 0.35f, 1}, {0.75f, 0.95f, 0.65f, 1});
        l.tintByStartColor = false;
        l.gravity = 9.0f;
        l.coneDegrees = 35;
        l.aspect = 2.0f;
        l.endSize = 0.9f;
    } else if (NameHas(name, "coin") || NameHas(name, "gold")) {
        set3({1.0f, 0.84f, 0.2f, 1}, {1.0f, 0.72f, 0.1f, 1}, {1.0f, 0.95f, 0.55f, 1});
        l.tintByStartColor = false;
        l.gravity = 8.0f;
        l.coneDegrees = 30;
        l.endSize = 0.8f;
    } else if (NameHas(name, "star") || NameHas(name, "spark") || NameHas(name, "grow") ||
               NameHas(name, "level") || NameHas(name, "upgrade")) {
        set3({1.0f, 0.95f, 0.5f, 1}, {1.0f, 1.0f, 1.0f, 1}, {0.6f, 0.9f, 1.0f, 1});
        l.axis = ParticleLook::Axis::Sphere;
        l.drag = 2.0f;
    } else if (NameHas(name, "explo") || NameHas(name, "fire") || NameHas(name, "boom") ||
               NameHas(name, "death")) {
        set3({1.0f, 0.55f, 0.1f, 1}, {1.0f, 0.85f, 0.25f, 1}, {0.85f, 0.2f, 0.1f, 1});
        l.tintByStartColor = false;
        l.axis = ParticleLook::Axis::Sphere;
        l.drag = 3.0f;
        l.endSize = 1.6f;
    } else if (NameHas(name, "confetti") || NameHas(name, "win") || NameHas(name, "firework") ||
               NameHas(name, "celebr")) {
        set3({1.0f, 0.3f, 0.4f, 1}, {0.3f, 0.7f, 1.0f, 1}, {1.0f, 0.85f, 0.2f, 1});
        l.tintByStartColor = false;
        l.axis = ParticleLook::Axis::WorldUp;
        l.coneDegrees = 40;
        l.gravity = 4.0f;
        l.endSize = 1.0f;
    } else if (NameHas(name, "smoke") || NameHas(name, "dust") || NameHas(name, "cloud")) {
        set3({0.85f, 0.85f, 0.85f, 0.8f}, {0.7f, 0.7f, 0.72f, 0.8f}, {0.95f, 0.95f, 0.95f, 0.8f});
        l.axis = ParticleLook::Axis::WorldUp;
        l.coneDegrees = 50;
        l.drag = 1.5f;
        l.endSize = 2.0f;
        l.speedScale = 0.4f;
    } else if (NameHas(name, "heart") || NameHas(name, "love") || NameHas(name, "kiss")) {
        set3({1.0f, 0.35f, 0.55f, 1}, {1.0f, 0.55f, 0.7f, 1}, {0.9f, 0.15f, 0.3f, 1});
        l.tintByStartColor = false;
        l.axis = ParticleLook::Axis::WorldUp;
        l.coneDegrees = 30;
        l.speedScale = 0.5f;
        l.endSize = 1.0f;
    } else if (NameHas(name, "emoji") || NameHas(name, "bubble")) {
        l.axis = ParticleLook::Axis::WorldUp;
        l.coneDegrees = 10;
        l.speedScale = 0.3f;
        l.endSize = 1.0f;
    } else if (NameHas(name, "speed") || NameHas(name, "wind") || NameHas(name, "boost")) {
        l.colors[0] = {1, 1, 1, 0.7f};
        l.coneDegrees = 8;
        l.aspect = 0.2f;
        l.endSize = 1.0f;
    }
    return l;
}

std::vector<uint8_t> TexturePixels(std::string_view name, int& size) {
    constexpr std::string_view kGradient = "gradient:";
    if (name.substr(0, kGradient.size()) == kGradient) {
        size = 64;
        return Gradient(name.substr(kGradient.size()), size);
    }
    size = 64;
    Canvas cv(size);
    const uint32_t seed = Hash(name);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float n = Noise(x, y, size, seed);
            Color c;
            if (NameHas(name, "road") || NameHas(name, "asphalt") || NameHas(name, "street")) {
                c = Grey(0.55f + 0.1f * n);
                // Dashed centre line along v, edge lines along the borders.
                if (std::abs(x - size / 2) <= 1 && (y % 32) < 18) c = Grey(0.98f);
                if (x <= 2 || x >= size - 3) c = Grey(0.92f);
            } else if (NameHas(name, "stripe")) {
                c = ((x + y) / 8) % 2 ? Grey(1.0f) : Grey(0.78f);
            } else if (NameHas(name, "grid") || NameHas(name, "tile")) {
                c = (x % 16 == 0 || y % 16 == 0) ? Grey(0.6f) : Grey(0.95f - 0.05f * n);
            } else if (NameHas(name, "brick") || NameHas(name, "wall")) {
                int row = y / 8;
                int bx = (x + (row % 2) * 8) % 16;
                bool mortar = y % 8 == 0 || bx == 0;
                c = mortar ? Grey(0.85f) : Color{0.75f + 0.1f * n, 0.38f, 0.3f, 1};
            } else if (NameHas(name, "water") || NameHas(name, "sea") || NameHas(name, "pool")) {
                float w = std::sin((x + 4 * std::sin(y * 0.3f)) * 0.4f);
                c = w > 0.85f ? Color{0.85f, 0.95f, 1, 1} : Color{0.35f + 0.1f * n, 0.65f, 0.95f, 1};
            } else if (NameHas(name, "wood")) {
                float g = std::sin(x * 0.5f + 3 * Noise(x / 8, y / 8, size / 8, seed));
                c = Color{0.62f + 0.08f * g, 0.42f + 0.06f * g, 0.25f, 1};
            } else if (NameHas(name, "grass") || NameHas(name, "ground")) {
                c = Color{0.45f + 0.15f * n, 0.75f + 0.15f * n, 0.35f, 1};
            } else if (NameHas(name, "note") || NameHas(name, "money") || NameHas(name, "cash")) {
                float dx = (x - size / 2) / (size * 0.22f), dy = (y - size / 2) / (size * 0.3f);
                bool border = x < 4 || y < 4 || x >= size - 4 || y >= size - 4;
                bool oval = dx * dx + dy * dy < 1.0f;
                c = border
                        ? Color{0.3f, 0.6f, 0.35f, 1}
                        : (oval ? Color{0.85f, 0.97f, 0.85f, 1} : Color{0.55f + 0.1f * n, 0.85f, 0.55f, 1});
            } else {
                float tint = static_cast<float>(seed % 1000) / 1000.0f;
                bool odd = ((x / 16) + (y / 16)) % 2;
                c = odd ? Color{0.8f + 0.2f * tint, 0.85f, 1.0f - 0.2f * tint, 1} : Grey(1.0f);
                c = Scale(c, 0.95f + 0.05f * n);
            }
            cv.Set(x, y, c);
        }
    return std::move(cv.px);
}
