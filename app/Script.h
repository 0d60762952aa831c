#pragma once
// A script of timed input for one run (--script FILE): one command a line, run in order.
//
//   # a comment (also after a command)
//   at 1.5 click Canvas/PanelWin/BtnContinue   at: seconds since the engine started
//   after 0.5 press                            after: seconds after the previous line ran
//   press                                      no time: right after the previous line
//   release
//   hold 1.5 [PATH]                            press, and release 1.5 s later
//   press PATH / release PATH                  pointer down / up delivered to that object
//   key space down / key space up
//   scroll -3                                  mouse wheel notches: below 0 towards the user (zooms out)
//   wait-until-state InGame [timeout S]        Ready InGame GameOver GameWin GamePause GameContinue
//   wait-until-active Canvas/PanelLose [timeout S]
//   wait-until-progress 0.4 [timeout S]        the level's progress bar reaches 40 %
//   screenshot menu.png                        needs a capture hook (ScriptPlayer::screenshot); else logs,
//   skips quit
//
// press / release / hold without a path use the screen pointer at the screen centre, which is
// the runner's hold control unless a panel covers it.
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/KeyCode.h"

enum class ScriptAction {
    Click,
    Press,
    Release,
    Hold,
    KeyDown,
    KeyUp,
    Scroll,
    WaitUntilState,
    WaitUntilActive,
    WaitUntilProgress,
    Screenshot,
    Quit
};

struct ScriptCommand {
    int line = 0;
    bool relative = false;  // `after`, or no time given (relative 0)
    double time = 0;        // seconds: since the engine started, or after the previous line
    ScriptAction action = ScriptAction::Quit;
    std::string path;  // object path (empty: the screen pointer), or the screenshot file
    double holdSeconds = 0;
    KeyCode key = KeyCode::None;
    int state = 0;        // a StateGame value
    double progress = 0;  // wait-until-progress: 0..1
    double notches = 0;   // scroll
    double timeout = -1;  // waits: give up after this many seconds; negative waits for ever
    std::string text;     // the command as written, for the log
};

struct Script {
    std::string fileName;
    std::vector<ScriptCommand> commands;
};

// Parses a whole script. On the first malformed line returns nothing and sets `error` to
// "FILE:LINE: what is wrong".
std::optional<Script> ParseScript(const std::string& text, const std::string& fileName, std::string& error);

// Reads and parses a script file; false with `error` set when it cannot be read or parsed.
bool LoadScriptFile(const std::string& path, Script& out, std::string& error);

// Lower-case key names the scripts use ("space", "escape", "a" ... "z", "f12"); None if unknown.
KeyCode ScriptKeyByName(const std::string& name);
