#pragma once
// Plays a Script (--script FILE) into the real interface from its Update, and logs each action.
//
// Time is the engine's unscaled time (Time::unscaledTimeAsDouble): 1/60 s a frame headless and
// in a fixed-step window, so a script gives the same run every time for a seed, and a paused
// game (time scale 0, e.g. the hold tutorial) does not stall it. Commands run in order; every
// command due in a frame runs in that frame.
//
// Order relied on: this component is created after the scene's EventSystem, so its Update runs
// after the EventSystem's. Screen-pointer input fed here is latched by the next frame's
// Input::BeginFrame, and the EventSystem hit-tests it in that next frame (one frame later,
// always). Press / Release / Click by path are delivered at once.
#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/core/Component.h"

class ScriptPlayer : public Component {
public:
    Script script;
    // Takes a screenshot of the next frame drawn; unset where no window draws (then skipped).
    std::function<bool(const std::string& file)> screenshot;

    void Update() override;

    // Every command ran and no hold is still pending (or the script quit).
    bool done() const { return m_Quit || (m_Next >= script.commands.size() && m_Releases.empty()); }
    bool quit() const { return m_Quit; }
    // What went wrong so far ("FILE:LINE: click PATH failed", "...: 'CMD' timed out after S s"): a
    // failed click, press, release or screenshot, or a wait that timed out. The script goes on
    // after each; the run's report lists them and the process exits non-zero.
    const std::vector<std::string>& failures() const { return m_Failures; }

private:
    struct PendingRelease {
        double due;
        std::string path;  // empty: the screen pointer
        int line;
    };
    // Runs one command; false while a wait is not over yet.
    bool Run(const ScriptCommand& c, double now);
    void Press(const std::string& path, int line);
    void Release(const std::string& path, int line);
    void Log(int line, const std::string& what) const;
    void Failed(int line, const std::string& what);

    size_t m_Next = 0;
    double m_LastRan = 0;     // when the previous command ran: the base of `after`
    double m_WaitStart = -1;  // when the current wait began
    bool m_Quit = false;
    std::vector<PendingRelease> m_Releases;
    std::vector<std::string> m_Failures;
};
