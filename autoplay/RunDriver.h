#pragma once
// What a headless run reads about the level being played, and the hold control an automatic
// player presses. All reads are safe before the game scene exists (they give defaults).
#include <string>

struct RunState {
    bool ended = false;  // won or lost
    bool won = false;
    int level = 0;           // the normal level counter when the run started
    std::string statusName;  // "拾荒者" ... "亿万富翁"
    int statusIndex = 0;
    int moneyEarned = 0;         // the money count now (the finish flight burns it)
    int moneyAtFinishLine = -1;  // the money count when the finish line was crossed
    int finishCube = -1;         // the cube landed on (LoadMap::idFinishCube once set), else -1
    int banked = 0;              // the level reward banked by the results panel
    bool buildOk = true;         // the last level build completed
    // How the level ends: "tower", "board" (also a runner past the top cube who walked onto the
    // finish block's board), "fight" or "gate".
    std::string ending = "tower";
    // The win or lose panel is up (the reward is banked): a headless run can stop here.
    bool resultsShown = false;
};

namespace RunDriver {
RunState Read();
// The hold control, as the in-level button drives it.
void Press();
void Release();
// The menu's tap to play; without a menu, a press and release of the hold control.
void TapToPlay();
// The state the game manager is in (StateGame as int), -1 without a game manager.
int GameState();

// What the finish waits for from the player: 0 nothing, 1 the bonus bar is up (stop it),
// 2 the finish-action chooser is up (pick an action).
int PendingChoice();
// The bonus bar's stop button.
void StopBonusBar();
// Presses the chooser button of action n (1..10); a button still locked behind an ad asks for one.
// Without such a button the action starts directly.
void ChooseAction(int n);
}  // namespace RunDriver
