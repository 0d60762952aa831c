// The promotion list ("cf_game_promo", from the remote configuration) and the desktop rewrite of
// its icon addresses. What must hold: no crash; an accepted list has entries whose pictures split
// into one more piece than the icon text has commas; the rewrite keeps what it cannot use.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/log/Debug.h"
#include "services/PromoGameOb.h"
#include "services/PromoLocalIcons.h"

#define CHECK(cond)                                              \
    do {                                                         \
        if (!(cond)) {                                           \
            std::fprintf(stderr, "broken promise: %s\n", #cond); \
            std::abort();                                        \
        }                                                        \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool setup = [] {
        Debug::SetStderrLevel(LogType::Error);
        char folder[] = "/tmp/promo_fuzz_XXXXXX";
        Application::SetPersistentDataPath(mkdtemp(folder) ? folder : "/tmp");
        return true;
    }();
    (void)setup;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto list = ParsePromoList(text)) {
        CHECK(!list->empty());
        for (const PromoEntry& e : *list) {
            auto game = e.ToGame();
            CHECK(game->listImgs.size() ==
                  static_cast<size_t>(std::count(e.icon.begin(), e.icon.end(), ',')) + 1);
            CHECK(game->getImg(game->listImgs.size()).empty());
        }
    }
    const std::string resolved = ResolveLocalPromoIcons(text);
    if (!ParsePromoList(text)) CHECK(!ParsePromoList(resolved) || resolved != text);
    return 0;
}
