// The side games a run can play on its own (--side NAME), one line each. SIDE_GAME(Id) names the
// game; its file in autoplay/ defines `const SideGameDef& SideGames::IdGame()` (see
// autoplay/SideGames.h). Included only by autoplay/SideGames.cpp.
SIDE_GAME(Arena)  // autoplay/ArenaGame.cpp
SIDE_GAME(Stock)  // autoplay/StockPlayer.cpp
