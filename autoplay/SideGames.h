#pragma once
// The side games a run can play on its own (--side NAME): each describes itself once (its name
// on the command line, the hub screen it is opened from, its built-in player, how its game
// stands) and autoplay/SideGameList.h lists them. The driver opens the screen from the menu's hub
// button as a player would, and the built-in player (with --autoplay) plays one game.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "ui/SideScreens.h"

class GameObject;

// How the side game stands, for --until-end and the run report.
struct SideGameResult {
    bool opened = false;                                   // its screen was opened
    bool ended = false;                                    // one game played to its end, or given up
    std::string result = "none";                           // "win", "lose", or "none" (no game played)
    std::string reason;                                    // why no game was played ("" when one was)
    int banked = 0;                                        // what the game banked, less what it spent
    std::vector<std::pair<std::string, int64_t>> figures;  // its own figures
    std::vector<std::string> log;                          // what happened in the game, if it keeps a log
};

struct SideGameDef {
    const char* name = "";  // the --side value: "stock"
    SideScreenId screen{};
    // Adds the built-in player to `host`; it draws from a stream of its own seed.
    void (*addPlayer)(GameObject* host, uint64_t seed) = nullptr;
    SideGameResult (*read)() = nullptr;
    // read().ended, cheaply: asked every frame of a run played --until-end.
    bool (*ended)() = nullptr;
};

namespace SideGames {
const std::vector<const SideGameDef*>& All();
// Null for a name no game has.
const SideGameDef* Find(const std::string& name);
// The names, "a|b", for usage lines.
std::string Names();
// The hub button's path under the scene root: "Canvas/MainPanel/NormalBlock/BtnStock".
std::string ButtonPath(const SideScreenDef& screen);
}  // namespace SideGames

// Opens its game's screen from the menu once the menu of a built level is up, and adds the
// built-in player when asked to.
class SideGameDriver : public Component {
public:
    const SideGameDef* game = nullptr;
    bool autoplay = false;
    uint64_t seed = 1;

    void Update() override;
    bool opened() const { return m_Opened; }

private:
    float m_Wait = 0;
    bool m_Opened = false;
};
