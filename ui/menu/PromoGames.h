#pragma once
// The games the menu's cross-promotion tile may show, and which of them have their icon in the
// download cache. Empty until the promotion service fills it; the tile then stays hidden.
#include <string>
#include <vector>

namespace PromoGames {
void Set(std::vector<std::string> games);
void SetCachedIcon(const std::string& game, bool cached);
// The game after `current` in the list, wrapping; the first when `current` is not listed; "" when
// the list is empty or holds only `current`.
std::string Next(const std::string& current);
bool HasCachedIcon(const std::string& game);
void Clear();
}  // namespace PromoGames
