// The side screens of the menu hub, one line each, in the order their panels and hub buttons are
// built. SIDE_SCREEN(Id) names the screen; its folder defines `const SideScreenDef&
// Screens::IdScreen()` (see docs/architecture.md, "Adding a side screen"). Included only by
// ui/SideScreens.h and ui/SideScreens.cpp, each time with its own SIDE_SCREEN.
SIDE_SCREEN(Ranking)   // net/ranking
SIDE_SCREEN(Spin)      // ui/spin
SIDE_SCREEN(Missions)  // ui/missions
SIDE_SCREEN(Stock)     // ui/stock
SIDE_SCREEN(Shop)      // ui/shop
SIDE_SCREEN(Building)  // ui/building
SIDE_SCREEN(Arena)     // ui/arena
