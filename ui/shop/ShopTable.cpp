/*
 * Reads the skin price list from a JSON resource, checks it as a whole and keeps the result until
 * Reload. Skins() is the way in: it loads the text on first use, passes it to Parse and caches
 * what comes back. One bad row refuses the entire table, and the built-in list with skin 0 takes
 * its place, so callers get at least one skin.
 */
#include "ui/shop/ShopTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"

namespace ShopTable {

namespace {

using json = nlohmann::json;

constexpr const char* kResource = "shop";

std::optional<std::vector<ShopSkin>>& Slot() {
    static std::optional<std::vector<ShopSkin>> slot;
    return slot;
}

// The integer in [lo, hi] under key, or nothing.
std::optional<int> IntIn(const json& o, const char* key, int lo, int hi) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) return std::nullopt;
    // The library holds parsed non-negative integers as unsigned. Comparing before narrowing
    // refuses 4294967297, which could otherwise turn into 1. A negative lo is left out of the
    // test, as its cast would be huge.
    if (it->is_number_unsigned()) {
        const auto u = it->get<json::number_unsigned_t>();
        const bool in = u <= static_cast<json::number_unsigned_t>(hi) &&
                        (lo <= 0 || u >= static_cast<json::number_unsigned_t>(lo));
        return in ? std::optional<int>(static_cast<int>(u)) : std::nullopt;
    }
    const auto n = it->get<json::number_integer_t>();
    return n >= lo && n <= hi ? std::optional<int>(static_cast<int>(n)) : std::nullopt;
}

// A missing name is fine and leaves out as it was. The limit counts UTF-8 bytes, so "经典 Classic"
// takes 14 for its 10 characters.
bool Name(const json& o, const char* key, std::string& out) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_string() || it->get_ref<const std::string&>().size() > static_cast<size_t>(kMaxName))
        return false;
    out = it->get<std::string>();
    return true;
}

Result Refuse(std::string why) {
    return {BuiltIn(), true, std::move(why)};
}

}  // namespace

std::vector<ShopSkin> BuiltIn() {
    return {ShopSkin{
        .id = 0, .price = 0, .isDefault = true, .nameMan = "经典 Classic", .nameWoman = "经典 Classic"}};
}

Result Parse(const std::string& text) {
    // With exceptions off, broken text comes back as a discarded value instead of a throw.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Refuse("not a JSON object");
    auto list = doc.find("skins");
    if (list == doc.end() || !list->is_array()) return Refuse("no list \"skins\"");
    if (list->empty()) return Refuse("no skins");
    if (list->size() > static_cast<size_t>(kMaxSkins))
        return Refuse(fmt::format("{} skins, more than the {} tiles", list->size(), kMaxSkins));
    std::vector<ShopSkin> skins;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& o = (*list)[i];
        if (!o.is_object()) return Refuse(fmt::format("row {} is not an object", i));
        ShopSkin s;
        std::optional<int> id = IntIn(o, "id", 0, kMaxSkins - 1);
        if (!id) return Refuse(fmt::format("row {}: no id from 0 to {}", i, kMaxSkins - 1));
        s.id = *id;
        std::optional<int> price = IntIn(o, "price", 0, kMaxPrice);
        if (!price)
            return Refuse(
                fmt::format("skin {}: the price is missing, negative or above {}", s.id, kMaxPrice));
        s.price = *price;
        if (auto d = o.find("default"); d != o.end()) {
            if (!d->is_boolean())
                return Refuse(fmt::format("skin {}: \"default\" is not true or false", s.id));
            s.isDefault = d->get<bool>();
        }
        if (!Name(o, "man", s.nameMan) || !Name(o, "woman", s.nameWoman))
            return Refuse(fmt::format("skin {}: a name is not a text of at most {} bytes", s.id, kMaxName));
        skins.push_back(std::move(s));
    }
    // Once sorted, the ids must equal their indexes, which catches gaps and duplicates alike: 0, 2
    // fails at index 1, and so does 0, 0. An empty list was refused above, so skins[0] exists.
    std::sort(skins.begin(), skins.end(), [](const ShopSkin& a, const ShopSkin& b) { return a.id < b.id; });
    // A tile's index in the shop is its skin id.
    for (size_t i = 0; i < skins.size(); ++i)
        if (skins[i].id != static_cast<int>(i))
            return Refuse(fmt::format("the ids are not 0 to {} once each", skins.size() - 1));
    if (!skins[0].isDefault) return Refuse("skin 0 is not the default");
    return {std::move(skins), false, {}};
}

const std::vector<ShopSkin>& Skins() {
    // A refused table is cached too, so the error is logged once and not on each call. The
    // returned reference points into the slot and is no longer valid after Reload.
    if (!Slot()) {
        std::optional<std::string> text = Resources::LoadText(kResource);
        Result r = text ? Parse(*text) : Refuse("it is missing");
        if (r.refused)
            Debug::LogError(
                fmt::format("Shop: the price table \"{}\" is refused ({}); only skin 0 is offered", kResource,
                            r.problem));
        Slot() = std::move(r.skins);
    }
    return *Slot();
}

void Reload() {
    Slot().reset();
}

}  // namespace ShopTable
