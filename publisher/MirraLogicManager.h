#pragma once
// The publisher's game-logic hook; this game has none.
struct MirraLogicManager {
    static void Init() {}
};
