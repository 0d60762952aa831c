// The skin shop's price table, the resource "shop" (assets/shop.json). What must hold: no crash; a
// refused table gives the built-in one (skin 0 alone, free); an accepted one has the tiles' ids 0 up
// in order, skin 0 owned from the start, every price from 0 to the limit, short names.
#include "tests/fuzz/FuzzSupport.h"
#include "ui/shop/ShopTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const ShopTable::Result r = ShopTable::Parse(fuzz::Text(data, size));
    if (r.refused) {
        FUZZ_CHECK(!r.problem.empty(), "a refusal without a reason");
        FUZZ_CHECK(r.skins == ShopTable::BuiltIn(), "a refused table is not the built-in one");
        return 0;
    }
    FUZZ_CHECK(!r.skins.empty() && r.skins.size() <= static_cast<size_t>(ShopTable::kMaxSkins),
               "the tile count");
    FUZZ_CHECK(r.skins[0].isDefault, "skin 0 is not owned from the start");
    for (size_t i = 0; i < r.skins.size(); ++i) {
        const ShopSkin& s = r.skins[i];
        FUZZ_CHECK(s.id == static_cast<int>(i), "a tile out of its place");
        FUZZ_CHECK(s.price >= 0 && s.price <= ShopTable::kMaxPrice, "a price out of range");
        FUZZ_CHECK(s.nameMan.size() <= static_cast<size_t>(ShopTable::kMaxName) &&
                       s.nameWoman.size() <= static_cast<size_t>(ShopTable::kMaxName),
                   "a long name");
    }
    return 0;
}
