/*
 * Folds the game's progress into one number for comparing runs: gold and level counters, the run
 * summary from RunDriver::Read, then the runner's status and banknotes, a last part that adds
 * nothing when there is no runner.
 */
#include "autoplay/GameStateHash.h"

#include "autoplay/RunDriver.h"
#include "data/GameRes.h"
#include "engine/core/StateHash.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerController.h"

uint64_t HashGameState() {
    StateHasher h;
    h.AddInt(GameRes::Gold());
    h.AddInt(GameRes::Level());
    h.AddInt(GameRes::LevelTroll());
    RunState run = RunDriver::Read();
    h.AddBool(run.ended);
    h.AddBool(run.won);
    h.AddInt(run.statusIndex);
    h.AddInt(run.moneyEarned);
    h.AddInt(run.moneyAtFinishLine);
    h.AddInt(run.finishCube);
    h.AddInt(run.banked);
    if (PlayerController* p = PlayerController::Instance()) {
        h.AddInt(p->m_currentStatus);
        // The stack: how many notes, and where each sits (active or not).
        h.AddInt(p->StackCount());
        // Null entries are passed over and add nothing to the hash.
        for (Transform* note : p->m_ListMoney)
            if (note) h.AddVector(note->localPosition());
    }
    return h.value();
}
