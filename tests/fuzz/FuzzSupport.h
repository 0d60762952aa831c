#pragma once
// What every fuzz target shares: the input as text, a quiet log that still counts its lines, a
// scratch folder, a hard failure for a broken promise, and (for the map targets) the real game
// scene booted once headless.
#include <cstddef>
#include <cstdint>
#include <string>

class LoadMap;

namespace fuzz {

std::string Text(const uint8_t* data, size_t size);

// Turns stderr logging off (NOTEDASH_FUZZ_LOG=1 keeps it) and counts the lines written since the
// last ResetLogCount(), so a target can check that bad input does not flood the log.
void QuietLog();
void ResetLogCount();
size_t LogLinesSinceReset();

// A folder of this process, removed at exit.
const std::string& ScratchDir();
void WriteFile(const std::string& path, const std::string& text);

// Prints what did not hold and aborts, which libFuzzer records as a crash with the input.
[[noreturn]] void Fail(const std::string& what);

// The game scene of the real content, built once headless with the store in memory and an
// overlay assets root at ScratchDir()/assets; frames advance simulated time.
LoadMap& GameScene();
std::string OverlayAssets();
void RunFrames(int count);

}  // namespace fuzz

#define FUZZ_CHECK(cond, what)                                                    \
    do {                                                                          \
        if (!(cond)) ::fuzz::Fail(std::string(#cond) + ": " + std::string(what)); \
    } while (0)
