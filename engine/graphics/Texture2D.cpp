#include "engine/graphics/Texture2D.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/log/Debug.h"

namespace {

std::atomic<uint64_t> g_nextTextureId{1};

// Made textures may be larger than loaded ones, within reason.
int ClampSide(int v) {
    return std::clamp(v, 1, 2 * Texture2D::kMaxSide);
}

void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

Texture2D::Texture2D(int width, int height)
    : m_width(ClampSide(width)), m_height(ClampSide(height)), m_id(g_nextTextureId++) {
    m_pixels.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
}

void Texture2D::SetPixel(int x, int y, const uint8_t rgba[4]) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    std::memcpy(&m_pixels[(static_cast<size_t>(y) * m_width + x) * 4], rgba, 4);
    ++m_version;
}

void Texture2D::GetPixel(int x, int y, uint8_t rgba[4]) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        std::memset(rgba, 0, 4);
        return;
    }
    std::memcpy(rgba, &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4], 4);
}

std::string_view Texture2D::SniffFormat(std::string_view encoded) {
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    static constexpr std::string_view kJpeg("\xFF\xD8\xFF", 3);
    if (encoded.substr(0, kPng.size()) == kPng) return "png";
    if (encoded.substr(0, kJpeg.size()) == kJpeg) return "jpeg";
    return "";
}

bool Texture2D::LoadImage(std::string_view encoded, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (encoded.size() > kMaxEncodedBytes)
        return fail(fmt::format("{} bytes, more than the {} allowed", encoded.size(), kMaxEncodedBytes));
    if (SniffFormat(encoded).empty()) return fail("not a PNG or JPEG picture");
    const auto* bytes = reinterpret_cast<const stbi_uc*>(encoded.data());
    const int length = static_cast<int>(encoded.size());
    int w = 0, h = 0, channels = 0;
    // The header alone first: a huge picture is refused before any pixel memory is taken.
    if (!stbi_info_from_memory(bytes, length, &w, &h, &channels))
        return fail(fmt::format("unreadable picture ({})", stbi_failure_reason()));
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return fail(fmt::format("{}x{} pixels, more than {}x{}", w, h, kMaxSide, kMaxSide));
    stbi_uc* px = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
    if (!px) return fail(fmt::format("undecodable picture ({})", stbi_failure_reason()));
    m_width = w;
    m_height = h;
    m_pixels.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    ++m_version;
    return true;
}

std::string Texture2D::EncodeToPNG() const {
    std::string out;
    if (!stbi_write_png_to_func(AppendBytes, &out, m_width, m_height, 4, m_pixels.data(), m_width * 4))
        return {};
    return out;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    return s;
}
