#pragma once
// The skin shop's price table: the resource "shop" (assets/shop.json), one row per skin id, its
// price, whether it is owned from the start, and its name on the tile for each sex.
//
// A table that is not whole and sane is refused as a whole (logged): a negative or absurd price, an
// id out of order or twice, too many skins, no default skin 0. The shop then sells nothing but
// skin 0, owned and free; what a player owns stays stored, ready for a mended table.
#include <string>
#include <vector>

struct ShopSkin {
    int id = 0;
    int price = 0;
    bool isDefault = false;
    std::string nameMan, nameWoman;

    bool operator==(const ShopSkin&) const = default;
};

namespace ShopTable {

inline constexpr int kMaxPrice = 10000000;
inline constexpr int kMaxSkins = 12;  // the tiles the panel lays out
inline constexpr int kMaxName = 48;   // bytes

struct Result {
    std::vector<ShopSkin> skins;  // by id, 0 up; the built-in table when refused
    bool refused = false;
    std::string problem;
};

Result Parse(const std::string& text);
// The table in force: the resource read once, or the built-in one.
const std::vector<ShopSkin>& Skins();
// Reads the resource again (after the resource roots changed).
void Reload();
std::vector<ShopSkin> BuiltIn();

}  // namespace ShopTable
