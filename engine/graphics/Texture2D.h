#pragma once
// A picture in memory (RGBA, 8 bits a channel, rows from the top) and the sprite that shows part of
// it. Pictures come from PNG or JPEG bytes; anything else, or anything too large, is refused.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gui/Rect.h"

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D {
public:
    // Limits on what LoadImage accepts: a picture's side and the encoded size.
    static constexpr int kMaxSide = 4096;
    static constexpr std::size_t kMaxEncodedBytes = 16u << 20;

    // Transparent black; each side kept within 1..2 * kMaxSide.
    Texture2D(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    // Pixel (x, y) counted from the top-left corner; `rgba` holds 4 bytes.
    void SetPixel(int x, int y, const uint8_t rgba[4]);
    void GetPixel(int x, int y, uint8_t rgba[4]) const;

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // Process-unique; a renderer keeps its upload by this and re-uploads when `version` moves.
    uint64_t instanceId() const { return m_id; }
    uint64_t version() const { return m_version; }

    // Replaces size and pixels with the decoded PNG or JPEG. Other formats, cut-short or corrupt data,
    // sides above kMaxSide and data above kMaxEncodedBytes leave the texture as it was, answer false
    // and say why in `error`.
    bool LoadImage(std::string_view encoded, std::string* error = nullptr);
    // PNG bytes of the pixels; empty when encoding failed.
    std::string EncodeToPNG() const;

    // "png", "jpeg" or "" from the first bytes.
    static std::string_view SniffFormat(std::string_view encoded);

private:
    int m_width = 0, m_height = 0;
    std::vector<uint8_t> m_pixels;
    uint64_t m_id = 0;
    uint64_t m_version = 1;
};

// A part of a texture to draw in an interface image. `rect` is in texture pixels with y up from the
// bottom edge; `pivot` is a fraction of the rect.
struct Sprite {
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot);
};
