/*
 * Holds RGBA pictures in memory, decodes them from PNG or JPEG bytes and encodes them as PNG.
 * Decoding goes from cheap checks to costly ones (encoded size, signature, header, pixels) and
 * touches the members only after the last has passed. Pixel changes raise m_version while m_id
 * stays put, so a cached upload can be recognised as stale. Encoding filters the rows, packs them
 * with zlib and wraps the result in PNG chunks.
 */
#include "engine/graphics/Texture2D.h"

#include <stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "engine/log/Debug.h"

namespace {

std::atomic<uint64_t> g_nextTextureId{1};

// Made textures may be larger than loaded ones, within reason.
int ClampSide(int v) {
    // With kMaxSide at 4096 a request for 0 becomes 1 and one for 10000 becomes 8192, so a newly
    // made texture has at least one pixel.
    return std::clamp(v, 1, 2 * Texture2D::kMaxSide);
}

void PutU32(std::string& out, uint32_t v) {
    // Most significant byte first, as PNG stores its integers: 300 goes out as 0, 0, 1, 44.
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out.append(b, 4);
}

void PutChunk(std::string& out, const char type[4], const unsigned char* data, size_t size) {
    PutU32(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.append(type, 4);
    out.append(reinterpret_cast<const char*>(data), size);
    // The length field counts the data alone, while the checksum also covers the 4 type bytes;
    // `start` therefore lies after the length.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(size + 4));
    PutU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

Texture2D::Texture2D(int width, int height)
    : m_width(ClampSide(width)), m_height(ClampSide(height)), m_id(g_nextTextureId++) {
    m_pixels.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
}

void Texture2D::SetPixel(int x, int y, const uint8_t rgba[4]) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    // In a texture 10 wide, pixel (3, 2) begins at byte (2 * 10 + 3) * 4 = 92; the cast keeps the
    // product from being computed in int.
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
    // Fits an int because the size was held to kMaxEncodedBytes (16 MiB) above.
    const int length = static_cast<int>(encoded.size());
    int w = 0, h = 0, channels = 0;
    // The header alone first: a huge picture is refused before any pixel memory is taken.
    if (!stbi_info_from_memory(bytes, length, &w, &h, &channels))
        return fail(fmt::format("unreadable picture ({})", stbi_failure_reason()));
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return fail(fmt::format("{}x{} pixels, more than {}x{}", w, h, kMaxSide, kMaxSide));
    // Asks for 4 channels whatever the file holds, so the copy below can count on w * h * 4 bytes.
    stbi_uc* px = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
    if (!px) return fail(fmt::format("undecodable picture ({})", stbi_failure_reason()));
    m_width = w;
    m_height = h;
    m_pixels.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    ++m_version;
    return true;
}

// 8-bit RGBA, each row filtered by its left neighbour, deflated for speed: pictures are cached as
// they arrive, on the main thread.
std::string Texture2D::EncodeToPNG() const {
    const size_t stride = static_cast<size_t>(m_width) * 4;
    // One extra byte a row names that row's filter.
    std::vector<unsigned char> rows((stride + 1) * static_cast<size_t>(m_height));
    for (int y = 0; y < m_height; ++y) {
        const unsigned char* src = m_pixels.data() + y * stride;
        unsigned char* dst = rows.data() + y * (stride + 1);
        dst[0] = 1;  // Sub
        // The first pixel has no left neighbour and is kept as is; differences wrap at 256, so 5
        // after 250 is stored as 11.
        for (size_t i = 0; i < stride; ++i)
            dst[1 + i] = static_cast<unsigned char>(src[i] - (i >= 4 ? src[i - 4] : 0));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_SPEED) !=
        Z_OK)
        return {};
    std::string out("\x89PNG\r\n\x1a\n", 8);
    unsigned char header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<unsigned char>(m_width >> (24 - 8 * i));
        header[4 + i] = static_cast<unsigned char>(m_height >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    PutChunk(out, "IHDR", header, sizeof header);
    // compress2 has set packedSize to the bytes really written; packed.size() is still the upper
    // bound and would add an unused tail.
    PutChunk(out, "IDAT", packed.data(), packedSize);
    PutChunk(out, "IEND", nullptr, 0);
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
