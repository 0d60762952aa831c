// The promotion icons the desktop build ships, drawn by code (see PromoLocalIcons.h). The build
// bakes them into PNG bytes once (tools/promoart), so a first launch only writes them out.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/Texture2D.h"
#include "services/PromoLocalIcons.h"

namespace {

// Side of the square canvas in pixels. The clipping, the gradient and the coordinates of all three
// drawings rely on the target texture having this size.
constexpr int kSide = 100;
constexpr float kPi = 3.14159265f;

// Channels run from 0 to 1; Blend scales them to bytes.
struct Rgb {
    float r, g, b;
};

// A tiny rasteriser: shapes are coverage functions sampled 4x4 per pixel and blended in order.
class Canvas {
public:
    // Only a reference is kept, so the texture must outlive the canvas.
    explicit Canvas(Texture2D& t) : m_t(t) {}

    // Only the pixels of the shape's box (with a pixel to spare) are sampled: nothing outside it
    // is covered.
    template <class Inside>
    void Fill(Rgb c, float bx0, float by0, float bx1, float by1, Inside inside) {
        // The lower bounds are inclusive and the upper ones exclusive, both clipped to the canvas.
        // A shape from x = 26 to 74 scans columns 25 to 74.
        const int x0 = std::max(0, static_cast<int>(std::floor(bx0)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(by0)) - 1);
        const int x1 = std::min(kSide, static_cast<int>(std::ceil(bx1)) + 1);
        const int y1 = std::min(kSide, static_cast<int>(std::ceil(by1)) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                int hits = 0;
                // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel in both
                // directions.
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) ++hits;
                // Sixteen samples give opacity in steps of 1/16: 8 hits blend at 0.5, and a pixel
                // without hits is left untouched.
                if (hits) Blend(x, y, c, hits / 16.0f);
            }
    }
    void Circle(Rgb c, float cx, float cy, float r) {
        Fill(c, cx - r, cy - r, cx + r, cy + r,
             [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
    }
    void Box(Rgb c, float x0, float y0, float x1, float y1, float radius = 0) {
        Fill(c, x0, y0, x1, y1, [=](float x, float y) {
            // How far the point lies beyond the inner rectangle that is left after taking the
            // radius off each side; zero within it. With x0 = 20 and radius 3, x = 21 gives 2. At
            // radius 0 both distances are zero inside the box, which leaves a plain rectangle
            // test.
            float dx = std::max({x0 + radius - x, 0.0f, x - (x1 - radius)});
            float dy = std::max({y0 + radius - y, 0.0f, y - (y1 - radius)});
            return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= radius * radius;
        });
    }
    void Ellipse(Rgb c, float cx, float cy, float rx, float ry) {
        Fill(c, cx - rx, cy - ry, cx + rx, cy + ry, [=](float x, float y) {
            // Scaling by the radii turns the ellipse into a unit circle, so neither radius may be
            // zero.
            float u = (x - cx) / rx, v = (y - cy) / ry;
            return u * u + v * v <= 1;
        });
    }
    // A five-pointed star turned by `turn` radians: even-odd inside its ten edges, each edge's
    // crossing worked out once per sample row.
    void Star(Rgb c, float cx, float cy, float outer, float inner, float turn) {
        float px[10], py[10];
        for (int i = 0; i < 10; ++i) {
            // Row 0 is the top, so an angle of minus 90 degrees puts the first tip straight up.
            // The points follow every 36 degrees, outer tips at even indices and inner corners at
            // odd ones.
            float a = turn - kPi / 2 + i * kPi / 5;
            float r = i % 2 ? inner : outer;
            px[i] = cx + r * std::cos(a);
            py[i] = cy + r * std::sin(a);
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(*std::min_element(px, px + 10))) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(*std::min_element(py, py + 10))) - 1);
        const int x1 = std::min(kSide, static_cast<int>(std::ceil(*std::max_element(px, px + 10))) + 1);
        const int y1 = std::min(kSide, static_cast<int>(std::ceil(*std::max_element(py, py + 10))) + 1);
        float cross[4][10];
        int crossings[4];
        for (int y = y0; y < y1; ++y) {
            for (int sy = 0; sy < 4; ++sy) {
                const float fy = y + (sy + 0.5f) / 4;
                crossings[sy] = 0;
                // j trails i and starts at 9, which closes the outline. An edge counts only when
                // its ends lie on different sides of the row, so horizontal edges are skipped and
                // the division never meets a zero height. Each edge adds at most one crossing, so
                // ten slots are enough.
                for (int i = 0, j = 9; i < 10; j = i++)
                    if ((py[i] > fy) != (py[j] > fy))
                        cross[sy][crossings[sy]++] = (px[j] - px[i]) * (fy - py[i]) / (py[j] - py[i]) + px[i];
            }
            for (int x = x0; x < x1; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        const float fx = x + (sx + 0.5f) / 4;
                        bool in = false;
                        // Each crossing to the right of the sample flips the state; an odd number
                        // of them means the sample is inside.
                        for (int k = 0; k < crossings[sy]; ++k)
                            if (fx < cross[sy][k]) in = !in;
                        if (in) ++hits;
                    }
                if (hits) Blend(x, y, c, hits / 16.0f);
            }
        }
    }
    void Gradient(Rgb top, Rgb bottom) {
        for (int y = 0; y < kSide; ++y) {
            // Dividing by kSide - 1 makes t exactly 1 in the last row, so that row gets the full
            // bottom colour.
            float t = y / float(kSide - 1);
            Rgb c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                  top.b + (bottom.b - top.b) * t};
            for (int x = 0; x < kSide; ++x) Blend(x, y, c, 1);
        }
    }

private:
    // std::lround of a value in [0, 255], without the library call.
    static uint8_t Round(float v) {
        // Halves go up: 127.5 becomes 127 + 1 = 128.
        const float whole = std::floor(v);
        return static_cast<uint8_t>(static_cast<int>(whole) + (v - whole >= 0.5f ? 1 : 0));
    }
    // Mixes the colour over what is there: white at 0.5 over black gives 127.5, stored as 128.
    // Opacity is added up and capped at 255. Coordinates are not checked here, so callers must
    // clip them first.
    void Blend(int x, int y, Rgb c, float a) {
        uint8_t px[4];
        m_t.GetPixel(x, y, px);
        const float src[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i) px[i] = Round(px[i] * (1 - a) + src[i] * 255 * a);
        px[3] = Round(std::min(255.0f, px[3] + 255 * a));
        m_t.SetPixel(x, y, px);
    }
    Texture2D& m_t;
};

// A ball hopping over a meadow: up, top, down.
void SkyHopper(Canvas& c, int frame) {
    // Each drawing begins with a gradient at full opacity, which overwrites whatever the texture
    // held and gives later shapes an opaque ground. Shapes drawn later cover earlier ones, so the
    // order of calls matters.
    c.Gradient({0.45f, 0.75f, 1.0f}, {0.75f, 0.9f, 1.0f});
    c.Ellipse({1, 1, 1}, 28, 24, 14, 7);
    c.Ellipse({1, 1, 1}, 72, 34, 12, 6);
    c.Box({0.3f, 0.7f, 0.3f}, 0, 78, 100, 100);
    const float heights[3] = {58, 34, 52};
    const float squash[3] = {1.15f, 1.0f, 0.95f};
    const float y = heights[frame];
    // The shadow shrinks as the ball rises: its half-width is 12.75 at y = 58 and 9.75 at y = 34.
    c.Ellipse({0.15f, 0.45f, 0.15f}, 50, 80, 13 - (60 - y) / 8, 3);  // shadow
    // Multiplying one radius and dividing the other by the same factor keeps the ball's area.
    // Frame 0 is flattened to about 17.25 by 13.
    c.Ellipse({1.0f, 0.8f, 0.1f}, 50, y, 15 * squash[frame], 15 / squash[frame]);
    c.Circle({1, 1, 1}, 55, y - 4, 4);
    c.Circle({0.1f, 0.1f, 0.1f}, 56, y - 4, 2);
}

// A stack of gold coins growing by one.
void CoinTower(Canvas& c, int frame) {
    c.Gradient({0.45f, 0.2f, 0.6f}, {0.25f, 0.1f, 0.4f});
    c.Box({0.2f, 0.08f, 0.3f}, 20, 84, 80, 90, 3);
    // Frame 0 has two coins and frame 2 has four, at y = 76, 62, 48 and 34. They are drawn from
    // the bottom up so that each coin overlaps the one below.
    for (int i = 0; i <= frame + 1; ++i) {
        float y = 76 - i * 14;
        c.Ellipse({0.75f, 0.5f, 0.05f}, 50, y + 4, 24, 8);
        c.Box({0.75f, 0.5f, 0.05f}, 26, y, 74, y + 4);
        c.Ellipse({1.0f, 0.82f, 0.2f}, 50, y, 24, 8);
        c.Ellipse({0.95f, 0.7f, 0.1f}, 50, y, 15, 4.5f);
    }
    if (frame == 2) c.Star({1, 1, 0.85f}, 76, 20, 8, 3, 0.3f);
}

// A star turning in the night sky.
void StarDrift(Canvas& c, int frame) {
    c.Gradient({0.05f, 0.08f, 0.25f}, {0.15f, 0.1f, 0.4f});
    const float dots[6][2] = {{15, 18}, {82, 14}, {20, 80}, {88, 70}, {60, 90}, {10, 50}};
    // Two of the six dots are large in each frame: 0 and 3, then 2 and 5, then 1 and 4.
    for (int i = 0; i < 6; ++i)
        c.Circle({0.9f, 0.9f, 1}, dots[i][0], dots[i][1], (i + frame) % 3 == 0 ? 2.2f : 1.2f);
    c.Circle({0.4f, 0.35f, 0.8f}, 50, 50, 30);
    // Each frame turns the star by 24 degrees. Three frames make 72, a fifth of a turn, after
    // which a five-pointed star looks the same, so the loop closes without a jump.
    c.Star({1.0f, 0.85f, 0.3f}, 50, 50, 27, 11, frame * kPi / 7.5f);
    c.Star({1.0f, 0.95f, 0.7f}, 50, 50, 12, 5, frame * kPi / 7.5f);
}

struct Art {
    const char* game;
    void (*draw)(Canvas&, int);
};
// The lookup and the list of names both walk this table, so every name listed is also found.
constexpr Art kArt[] = {{"skyhopper", SkyHopper}, {"cointower", CoinTower}, {"stardrift", StarDrift}};

// "promo/<game>_<frame>.png", frame 0..2.
const Art* FindArt(const std::string& name, int& frame) {
    const std::string prefix = "promo/", suffix = ".png";
    // The length check comes first: at least 6 + 4 + 2 characters keep the subtractions below from
    // wrapping around.
    if (name.size() < prefix.size() + suffix.size() + 2 || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return nullptr;
    const std::string stem = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const size_t underscore = stem.rfind('_');
    // Exactly one character may follow the last underscore, so "skyhopper_10" is refused.
    if (underscore == std::string::npos || underscore + 2 != stem.size()) return nullptr;
    // Frame is written before it is checked, so callers may use it only when the result is not
    // null.
    frame = stem.back() - '0';
    if (frame < 0 || frame > 2) return nullptr;
    for (const Art& art : kArt)
        if (stem.substr(0, underscore) == art.game) return &art;
    return nullptr;
}

}  // namespace

bool DrawPromoIcon(const std::string& name, Texture2D& out) {
    int frame = 0;
    const Art* art = FindArt(name, frame);
    if (!art) return false;
    // A texture of the right size is drawn over in place; any other is replaced.
    if (out.width() != kSide || out.height() != kSide) out = Texture2D(kSide, kSide);
    Canvas canvas(out);
    art->draw(canvas, frame);
    return true;
}

bool IsPromoIconName(const std::string& name) {
    int frame = 0;
    return FindArt(name, frame) != nullptr;
}

std::vector<std::string> PromoIconNames() {
    std::vector<std::string> names;
    for (const Art& art : kArt)
        for (int frame = 0; frame < 3; ++frame)
            names.push_back(std::string("promo/") + art.game + "_" + std::to_string(frame) + ".png");
    return names;
}
