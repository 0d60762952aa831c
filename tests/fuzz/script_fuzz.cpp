// --script files. What must hold: no crash; a script that parses has usable times, durations and
// targets, and a script that does not names the file and line.
#include <cmath>

#include "app/Script.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string error;
    std::optional<Script> script = ParseScript(fuzz::Text(data, size), "fuzz.txt", error);
    if (!script) {
        // rfind with position 0 is a starts-with test. The prefix is the file name handed to
        // ParseScript above, so the two strings must change together.
        FUZZ_CHECK(error.rfind("fuzz.txt:", 0) == 0, "an error that names no line: " + error);
        return 0;
    }
    for (const ScriptCommand& c : script->commands) {
        FUZZ_CHECK(std::isfinite(c.time) && c.time >= 0, "a time that is not a time");
        FUZZ_CHECK(c.line >= 1, "a command without its line");
        // Each action is checked only for the fields it uses; the default branch leaves the others
        // to the checks on time, line and timeout.
        switch (c.action) {
            case ScriptAction::Hold:
                FUZZ_CHECK(std::isfinite(c.holdSeconds) && c.holdSeconds > 0, "a hold of no length");
                break;
            case ScriptAction::WaitUntilProgress:
                // Both comparisons are false for a NaN, so this refuses one without a call to
                // isfinite.
                FUZZ_CHECK(c.progress >= 0 && c.progress <= 1, "progress outside the level");
                break;
            case ScriptAction::Click:
            case ScriptAction::WaitUntilActive:
            case ScriptAction::Screenshot:
                FUZZ_CHECK(!c.path.empty(), "a command without its object");
                break;
            case ScriptAction::KeyDown:
            case ScriptAction::KeyUp:
                FUZZ_CHECK(c.key != KeyCode::None, "a key with no name");
                break;
            default:
                break;
        }
        // Checked for every action, not only the waiting ones. Unlike the time above, the sign is
        // left open: a negative timeout passes.
        FUZZ_CHECK(std::isfinite(c.timeout), "a timeout that is not a time");
    }
    return 0;
}
