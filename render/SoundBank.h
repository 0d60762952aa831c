#pragma once
// The game's clips by name, synthesised from the recipes in assets/audio/ (effects.json and
// music.json) on first use and kept. Prepare() renders them all on a worker thread ahead of time.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render/Synth.h"

struct Clip {
    std::string name;
    synth::Samples samples;  // mono, synth::kSampleRate
    bool music = false;
    bool loops = false;  // the recipe is made to loop seamlessly
};

class SoundBank {
public:
    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Reads the recipe files through Resources; a malformed file or recipe logs an error and is
    // skipped (its clips play nothing). Returns the number of recipes read.
    int Load();
    // Parses recipe documents directly (tests).
    int LoadFromText(const std::string& effectsJson, const std::string& musicJson);

    bool Has(const std::string& name) const;
    std::vector<std::string> Names() const;
    // Null for an unknown name.
    std::shared_ptr<const Clip> Get(const std::string& name);
    // Renders every clip on a worker thread (joined by the destructor).
    void Prepare();

private:
    struct Recipe;
    std::shared_ptr<const Clip> Make(const std::string& name) const;
    int Parse(const std::string& text, const std::string& source, bool music);

    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<const Recipe>> m_recipes;
    std::map<std::string, std::shared_ptr<const Clip>> m_clips;
    std::thread m_worker;
    bool m_stop = false;
};
