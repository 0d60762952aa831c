// Downloaded and cached picture bytes, and the cache name made from an address. What must hold: no
// crash; an accepted picture is within the limits with all its pixels; a refused one leaves the
// texture as it was; a cache name never holds a folder separator.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/graphics/Texture2D.h"
#include "engine/log/Debug.h"
#include "services/ImageLoader.h"

#define CHECK(cond)                                              \
    do {                                                         \
        if (!(cond)) {                                           \
            std::fprintf(stderr, "broken promise: %s\n", #cond); \
            std::abort();                                        \
        }                                                        \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        Debug::SetStderrLevel(LogType::Error);
        return true;
    }();
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Texture2D t(3, 2);
    std::string why;
    if (t.LoadImage(bytes, &why)) {
        CHECK(t.width() >= 1 && t.width() <= Texture2D::kMaxSide);
        CHECK(t.height() >= 1 && t.height() <= Texture2D::kMaxSide);
        CHECK(t.pixels().size() == static_cast<size_t>(t.width()) * t.height() * 4);
        CHECK(!Texture2D::SniffFormat(bytes).empty());
    } else {
        CHECK(t.width() == 3 && t.height() == 2 && !why.empty());
    }
    for (int type : {0, 1, 2}) {
        const std::string name = ImageLoader::url2nameData(bytes, type);
        CHECK(name.find('/') == std::string::npos);
        CHECK(name.find('.') != std::string::npos);
    }
    return 0;
}
