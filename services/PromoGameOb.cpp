/*
 * Reads the promotion list from JSON into plain PromoEntry records, which ToGame turns into the
 * shared objects that also hold loaded pictures. Reading is all or nothing: the caller gets every
 * entry or no list at all.
 */
#include "services/PromoGameOb.h"

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"

// Replaces the former list. "a,b," gives "a", "b" and an empty piece, and an empty text gives one
// empty piece, so listImgs holds at least one element afterwards.
void PromoGameOb::setImg(const std::string& text) {
    icons = text;
    listImgs.clear();
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        listImgs.push_back(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

std::string PromoGameOb::getImg(size_t idx) const {
    return idx < listImgs.size() ? listImgs[idx] : std::string();
}

std::shared_ptr<PromoGameOb> PromoEntry::ToGame() const {
    auto g = std::make_shared<PromoGameOb>();
    g->pkg = pkg;
    g->name = name;
    g->appid = appid;
    g->setImg(icon);
    g->link = link;
    g->des = des;
    return g;
}

std::optional<std::vector<PromoEntry>> ParsePromoList(const std::string& text) {
    if (text.size() < 11) return std::nullopt;
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogWarning("mysdk: cf_game_promo is not a JSON object; no game is promoted");
        return std::nullopt;
    }
    auto games = doc.find("games");
    if (games == doc.end() || !games->is_array()) {
        // Only a "games" of the wrong type is logged here; a missing one returns quietly.
        if (games != doc.end())
            Debug::LogWarning("mysdk: cf_game_promo: \"games\" is not a list; no game is promoted");
        return std::nullopt;
    }
    if (games->empty()) return std::nullopt;
    std::vector<PromoEntry> out;
    for (const nlohmann::json& g : *games) {
        PromoEntry e;
        // Both arrays are walked by the same index, so their order must match.
        std::string* fields[] = {&e.pkg, &e.name, &e.appid, &e.icon, &e.link, &e.des};
        const char* names[] = {"pkg", "name", "appid", "icon", "link", "des"};
        for (int i = 0; i < 6; ++i) {
            // An entry may be a number or a string, so its type is tested before find is called.
            auto it = g.is_object() ? g.find(names[i]) : g.end();
            if (!g.is_object() || it == g.end() || !it->is_string()) {
                Debug::LogWarning(
                    fmt::format("mysdk: cf_game_promo: entry {} has no text \"{}\"; no game is promoted",
                                out.size(), names[i]));
                // Drops the entries already read as well. The logged number counts from 0: a bad
                // third entry is reported as 2.
                return std::nullopt;
            }
            *fields[i] = it->get<std::string>();
        }
        out.push_back(std::move(e));
    }
    return out;
}
