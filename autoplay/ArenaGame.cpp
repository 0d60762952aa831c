// The arena as a side game a run can play on its own (--side arena).
#include "autoplay/ArenaPlayer.h"
#include "autoplay/SideGames.h"
#include "engine/core/GameObject.h"
#include "ui/arena/BoardMinigame.h"

namespace SideGames {

// Built on the first call; every caller then shares the same definition.
const SideGameDef& ArenaGame() {
    static const SideGameDef game{
        .name = "arena",
        .screen = SideScreenId::Arena,
        .addPlayer =
            [](GameObject* host, uint64_t seed) {
                // The seed is set after the component exists, which works because ArenaPlayer
                // reads it in Start and not in Awake.
                auto* player = host->AddComponent<ArenaPlayer>();
                player->seed = seed;
            },
        .read =
            [] {
                // `o` is a local snapshot, so its figures and log can be moved out instead of
                // copied.
                ArenaOutcome o = ArenaPlayer::Read();
                SideGameResult r;
                r.opened = o.opened;
                r.ended = o.ended;
                r.result = o.result;
                r.banked = o.banked;
                r.figures = std::move(o.figures);
                r.log = std::move(o.log);
                return r;
            },
        .ended = [] { return ArenaPlayer::Ended(); },
    };
    return game;
}

}  // namespace SideGames
