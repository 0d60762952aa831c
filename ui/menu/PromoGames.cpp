/*
 * Keeps two process-wide collections, the ordered list of games and the set with cached icons;
 * they are independent, so Set leaves the icon marks as they were.
 */
#include "ui/menu/PromoGames.h"

#include <algorithm>
#include <set>

namespace {
std::vector<std::string>& Games() {
    static std::vector<std::string> games;
    return games;
}
std::set<std::string>& Cached() {
    static std::set<std::string> cached;
    return cached;
}
}  // namespace

namespace PromoGames {

void Set(std::vector<std::string> games) {
    Games() = std::move(games);
}

void SetCachedIcon(const std::string& game, bool cached) {
    if (cached)
        Cached().insert(game);
    else
        Cached().erase(game);
}

std::string Next(const std::string& current) {
    const std::vector<std::string>& games = Games();
    auto it = std::find(games.begin(), games.end(), current);
    if (it == games.end()) return games.empty() ? "" : games.front();
    // The sole game is already current, so there is no other. With A, B, C, Next of C wraps to A.
    if (games.size() == 1) return "";
    ++it;
    return it == games.end() ? games.front() : *it;
}

bool HasCachedIcon(const std::string& game) {
    return Cached().count(game) > 0;
}

void Clear() {
    Games().clear();
    Cached().clear();
}

}  // namespace PromoGames
