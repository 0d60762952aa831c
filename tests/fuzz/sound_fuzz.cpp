// Sound recipes (assets/audio/effects.json and music.json): the input is read as both files and
// every recipe it holds is synthesised. What must hold: no crash, no undefined cast or overflow; a
// clip is bounded in length and its samples are finite and normalised.
#include <cmath>

#include "render/SoundBank.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void RenderAll(SoundBank& bank, size_t maxSamples) {
    for (const std::string& name : bank.Names()) {
        std::shared_ptr<const Clip> clip = bank.Get(name);
        FUZZ_CHECK(clip, "a recipe that was read gives no clip");
        FUZZ_CHECK(clip->samples.size() <= maxSamples, "a clip longer than the recipes may ask for");
        for (float v : clip->samples) FUZZ_CHECK(std::isfinite(v) && std::fabs(v) <= 1.0f, "a wild sample");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text = fuzz::Text(data, size);
    SoundBank effects, music;
    effects.LoadFromText(text, "{}");
    music.LoadFromText("{}", text);
    RenderAll(effects, 30 * synth::kSampleRate + 1);
    RenderAll(music, 300 * synth::kSampleRate + 2);
    return 0;
}
