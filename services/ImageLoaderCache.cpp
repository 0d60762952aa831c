// The image loader's file cache and its names.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/graphics/Texture2D.h"
#include "engine/log/Debug.h"
#include "services/ImageLoader.h"

namespace {

// Standard Base64 with padding: three bytes make 24 bits, read as four 6-bit indexes. "Man" gives
// 19, 22, 5, 46 and so "TWFu"; "Ma" gives "TWE=" and "M" gives "TQ==".
std::string Base64(const std::string& bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // The exact length, rounded up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts matter where char is signed: a byte above 127 would otherwise extend its sign
        // over the higher bits of the group.
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Starts at 1 to skip the dot, so a lone "." would pass; the caller's length test rules that out.
bool IsPlainExtension(const std::string& ext) {
    for (size_t i = 1; i < ext.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(ext[i]))) return false;
    return true;
}

}  // namespace

// "pics/a.png" becomes "cGljcy9h.png": only the part before the extension is encoded.
std::string ImageLoader::url2nameData(const std::string& url, int typeData) {
    const size_t len = url.size();
    const size_t dot = url.rfind('.');
    std::string base = url, ext;
    // An extension of one to four letters or digits; anything else ("/", "?", longer) is part of the
    // address, so a name never holds a folder separator.
    if (dot != std::string::npos && dot + 5 >= len && dot + 2 <= len) {
        // The length test counts the dot: in a 10-character address a dot at 6 leaves ".png" and
        // qualifies, one at 4 leaves six characters and does not, and one at 9 has nothing after
        // it.
        std::string candidate = url.substr(dot);
        if (IsPlainExtension(candidate)) {
            base = url.substr(0, dot);
            ext = candidate;
        }
    }
    if (ext.empty()) ext = typeData == 1 ? ".jpg" : typeData == 0 ? ".txt" : ".dat";
    std::string name = Base64(base);
    // The underscore is not in the Base64 alphabet, so this replacement cannot make two different
    // names equal.
    for (char& c : name)
        if (c == '/') c = '_';
    return name + ext;
}

std::string ImageLoader::CacheFolder() {
    return Application::persistentDataPath() + "/caches";
}

std::string ImageLoader::CachePath(const std::string& url) {
    // Uses type 1 like coDownloadImage, so both arrive at the same file.
    return CacheFolder() + "/" + url2nameData(url, 1);
}

std::shared_ptr<Sprite> ImageLoader::CreateSprite(std::shared_ptr<Texture2D> texture) {
    if (!texture) return nullptr;
    // The size is read before the texture is moved into the sprite.
    Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Sprite::Create(std::move(texture), whole, Vector2(0, 0));
}

std::shared_ptr<Texture2D> ImageLoader::loadTexttureFromCache(const std::string& name, int w, int h) {
    const std::string path = CacheFolder() + "/" + name;
    std::error_code ec;
    // The error-code form returns false on failure instead of throwing, so an unreachable path
    // counts as missing.
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = std::make_shared<Texture2D>(w, h);
    std::string why;
    // A file that could not be opened has its fail bit set without end of file; it gets its own
    // reason and is not decoded.
    if (!in.good() && !in.eof()) why = "unreadable";
    if (why.empty() && texture->LoadImage(bytes, &why)) return texture;
    // Treated as missing: the next download writes a good copy over it.
    Debug::LogWarning(fmt::format("mysdk: ImageLoader: cache file {} ignored: {}", name, why));
    return nullptr;
}

void ImageLoader::saveTextturetocache(Texture2D& texture, const std::string& name) {
    texture.filterMode = FilterMode::Point;
    texture.wrapMode = TextureWrapMode::Clamp;
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string folder = CacheFolder();
    fs::create_directories(folder, ec);
    // The picture is stored as PNG whatever extension the name carries. Loading works because
    // LoadImage is given the bytes, not the name.
    std::string png = texture.EncodeToPNG();
    const std::string path = folder + "/" + name;
    const std::string temp = path + ".part";
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!ec && !png.empty() && out) out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closed before the check, because buffered data may fail to reach the disk only at this
    // point.
    out.close();
    if (ec || png.empty() || !out) {
        Debug::Log("mysdk: ImageLoader-saveTextturetocache err=" + (ec ? ec.message()
                                                                    : png.empty()
                                                                        ? std::string("cannot encode")
                                                                        : std::string("cannot write")));
        fs::remove(temp, ec);
        return;
    }
    // Written aside and renamed: a crash never leaves half a picture under the real name.
    fs::rename(temp, path, ec);
    // If the rename fails, the temporary file is removed and the picture is not cached.
    if (ec) {
        Debug::Log("mysdk: ImageLoader-saveTextturetocache err=" + ec.message());
        fs::remove(temp, ec);
    }
}
