/*
 * Reads JSON sound recipes, checks them and turns them into sample clips on demand. Parsing fills
 * a map of recipes; a clip is synthesised from its recipe at the first request or ahead of time by
 * a worker thread, then kept in a second map and shared. One mutex guards both maps and the stop
 * flag, but it is not held during synthesis. A bad recipe is logged and left out while the others
 * still load.
 */
#include "render/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"

using nlohmann::json;

// One parsed recipe; music tells which of effect and song has been filled in.
struct SoundBank::Recipe {
    bool music = false;
    synth::Effect effect;
    synth::Song song;
};

namespace {

// Every number of a recipe has a range; a value outside it (or past float range, or of another
// type) refuses the recipe, which then stays silent, instead of asking the synthesiser for an
// undefined cast or a clip of many gigabytes.
constexpr float kMaxHz = 22050;  // half the sample rate
constexpr float kMaxGain = 10;
// Four octaves up or down.
constexpr float kMaxSemitones = 48;
constexpr float kMaxLayerSeconds = 30;   // start, duration, attack, decay, every
constexpr float kMaxEffectSeconds = 30;  // a whole effect clip
constexpr float kMaxSongSeconds = 300;   // a whole tune (the longest shipped one lasts 30 s)
constexpr int kMaxRepeat = 64;
constexpr int kMaxOctaveShift = 4;
constexpr size_t kMaxArpeggio = 64;

// Reads numbers from one JSON object and writes the reason for a refusal into the caller's string.
// Both members are references, so a Fields must not outlive the object or the string.
struct Fields {
    const json& j;
    std::string& error;

    // False (with the error set) when `key` is there but not a number within min..max.
    bool Num(const char* key, float& out, float fallback, double min, double max) {
        // Set before the lookup, so a missing key succeeds with the default. A key that is present
        // but null is still refused as not a number.
        out = fallback;
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) {
            error = fmt::format("has a \"{}\" that is not a number", key);
            return false;
        }
        double v = it->get<double>();
        // The comparison is made in double, before narrowing: a value such as 1e39 would not fit a
        // float.
        if (!std::isfinite(v) || v < min || v > max) {
            error = fmt::format("has \"{}\" {:g} outside {:g}..{:g}", key, v, min, max);
            return false;
        }
        out = static_cast<float>(v);
        return true;
    }
    bool Int(const char* key, int& out, int fallback, int min, int max) {
        // Goes through Num for the type and range checks, then refuses fractions: a repeat of 2.5
        // is an error and is not cut to 2. The ranges in use are small enough for a float to hold
        // each whole number exactly.
        float v = 0;
        if (!Num(key, v, static_cast<float>(fallback), min, max)) return false;
        if (v != std::floor(v)) {
            error = fmt::format("has \"{}\" {} that is not a whole number", key, v);
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
};

// A missing key, a value of another type and a j that is no object all give an empty string, which
// the wave and instrument parsers take as their default.
std::string Str(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool ParseWave(const std::string& s, synth::Wave& w) {
    static const std::map<std::string, synth::Wave> kWaves = {{"sine", synth::Wave::Sine},
                                                              {"square", synth::Wave::Square},
                                                              {"triangle", synth::Wave::Triangle},
                                                              {"saw", synth::Wave::Saw},
                                                              {"noise", synth::Wave::Noise}};
    // Only an empty name falls back to sine; a misspelt one fails, so that the recipe is reported.
    auto it = kWaves.find(s.empty() ? "sine" : s);
    if (it == kWaves.end()) return false;
    w = it->second;
    return true;
}

bool ParseInstrument(const std::string& s, synth::Instrument& i) {
    static const std::map<std::string, synth::Instrument> kInstruments = {
        {"lead", synth::Instrument::Lead}, {"pluck", synth::Instrument::Pluck},
        {"bass", synth::Instrument::Bass}, {"pad", synth::Instrument::Pad},
        {"bell", synth::Instrument::Bell}, {"organ", synth::Instrument::Organ}};
    auto it = kInstruments.find(s.empty() ? "lead" : s);
    if (it == kInstruments.end()) return false;
    i = it->second;
    return true;
}

// Throws nothing: every problem comes back as a message.
bool ParseEffect(const json& j, synth::Effect& e, std::string& error) {
    // contains must come before the lookups: operator[] on a const json has no defined result for
    // a missing key.
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
        error = "needs a non-empty \"layers\" array";
        return false;
    }
    if (!Fields{j, error}.Num("gain", e.gain, 1, 0, kMaxGain)) return false;
    for (const json& lj : j["layers"]) {
        if (!lj.is_object()) {
            error = "a layer is not an object";
            return false;
        }
        synth::Layer l;
        if (!ParseWave(Str(lj, "wave"), l.wave)) {
            error = "unknown wave \"" + Str(lj, "wave") + "\"";
            return false;
        }
        Fields f{lj, error};
        if (auto it = lj.find("freq"); it != lj.end()) {
            if (it->is_number()) {
                if (!f.Num("freq", l.freqStart, 440, 0, kMaxHz)) return false;
                // A single number means a steady pitch, so the sweep ends where it starts.
                l.freqEnd = l.freqStart;
            } else if (it->is_array() && it->size() == 2) {
                // Wraps the two array elements in a small object so that the same checks apply and
                // an error names the end that is wrong.
                json pair = {{"freq", (*it)[0]}, {"freqEnd", (*it)[1]}};
                Fields p{pair, error};
                if (!p.Num("freq", l.freqStart, 440, 0, kMaxHz) ||
                    !p.Num("freqEnd", l.freqEnd, 440, 0, kMaxHz))
                    return false;
            } else {
                error = "\"freq\" must be a number or [start, end]";
                return false;
            }
        }
        // Any other text, or none, leaves the sweep non-linear.
        l.linearSweep = Str(lj, "sweep") == "linear";
        // The chain stops at the first failure, so the message describes the first bad key in this
        // order.
        bool ok = f.Num("start", l.start, 0, 0, kMaxLayerSeconds) &&
                  f.Num("duration", l.duration, 0.2f, 0, kMaxLayerSeconds) &&
                  f.Num("attack", l.attack, 0.005f, 0, kMaxLayerSeconds) &&
                  f.Num("decay", l.decay, 0, 0, kMaxLayerSeconds) &&
                  f.Num("gain", l.gain, 0.5f, 0, kMaxGain) && f.Num("duty", l.duty, 0.5f, 0, 1) &&
                  f.Num("lowpass", l.lowpass, 0, 0, kMaxHz) && f.Num("highpass", l.highpass, 0, 0, kMaxHz) &&
                  f.Int("repeat", l.repeat, 1, 1, kMaxRepeat) &&
                  f.Num("every", l.every, 0.1f, 0, kMaxLayerSeconds) &&
                  f.Num("pitchStep", l.pitchStep, 0, -kMaxSemitones, kMaxSemitones);
        if (!ok) return false;
        // A vibrato that is not an object is ignored, whereas a bad number inside one refuses the
        // recipe.
        if (auto v = lj.find("vibrato"); v != lj.end() && v->is_object()) {
            Fields vf{*v, error};
            if (!vf.Num("rate", l.vibratoRate, 0, 0, 100) ||
                !vf.Num("depth", l.vibratoDepth, 0, 0, kMaxSemitones))
                return false;
        }
        if (auto a = lj.find("arpeggio"); a != lj.end() && a->is_array()) {
            for (const json& step : *a) {
                // Entries that are not numbers are skipped; a number out of range refuses the
                // whole recipe.
                if (!step.is_number()) continue;
                double v = step.get<double>();
                if (!std::isfinite(v) || std::fabs(v) > kMaxSemitones || l.arpeggio.size() >= kMaxArpeggio) {
                    error =
                        fmt::format("has an arpeggio step out of range or more than {} steps", kMaxArpeggio);
                    return false;
                }
                l.arpeggio.push_back(static_cast<float>(v));
            }
        }
        // The range check above accepts a duration of 0, so it is caught here.
        if (!(l.duration > 0)) {
            error = "has a layer without duration";
            return false;
        }
        // The end of the last repeat: start 1, repeat 5, every 0.5 and duration 0.2 give 1 + 4 *
        // 0.5 + 0.2 = 3.2 s. The single limits are not enough, since 64 repeats spaced 30 s apart
        // would pass each of them.
        if (l.start + (l.repeat - 1) * l.every + l.duration > kMaxEffectSeconds) {
            error = fmt::format("would last longer than {} s", kMaxEffectSeconds);
            return false;
        }
        e.layers.push_back(std::move(l));
    }
    return true;
}

// Fills s track by track and keeps the longest track's step count, as that sets the tune's length.
// After a failure s may be partly filled and has to be discarded.
bool ParseSong(const json& j, synth::Song& s, std::string& error) {
    if (!j.is_object() || !j.contains("tracks") || !j["tracks"].is_array()) {
        error = "needs a \"tracks\" array";
        return false;
    }
    Fields f{j, error};
    if (!f.Num("bpm", s.bpm, 120, 20, 400) || !f.Num("stepBeats", s.stepBeats, 0.5f, 1.0 / 64, 16) ||
        !f.Num("gain", s.gain, 0.8f, 0, kMaxGain))
        return false;
    // Tunes loop unless told otherwise; a "loop" that is not a boolean counts as false.
    s.loop = !j.contains("loop") || (j["loop"].is_boolean() && j["loop"].get<bool>());
    // At 120 bpm with half-beat steps a step lasts 0.5 * 60 / 120 = 0.25 s, which allows 1200
    // steps. The lower bound on bpm keeps the division away from zero.
    const double stepSeconds = s.stepBeats * 60.0 / s.bpm;
    size_t steps = 0;
    for (const json& tj : j["tracks"]) {
        if (!tj.is_object()) {
            error = "a track is not an object";
            return false;
        }
        // A track with "drums" is read as drums only; its instrument and notes are not looked at.
        // Each character of a pattern counts as one step.
        if (tj.contains("drums")) {
            const json& d = tj["drums"];
            synth::DrumTrack dt;
            dt.kick = Str(d, "kick");
            dt.snare = Str(d, "snare");
            dt.hat = Str(d, "hat");
            dt.clap = Str(d, "clap");
            if (!Fields{tj, error}.Num("gain", dt.gain, 0.5f, 0, kMaxGain)) return false;
            for (const std::string* p : {&dt.kick, &dt.snare, &dt.hat, &dt.clap})
                steps = std::max(steps, p->size());
            s.drums.push_back(std::move(dt));
            continue;
        }
        synth::Track t;
        if (!ParseInstrument(Str(tj, "instrument"), t.instrument)) {
            error = "unknown instrument \"" + Str(tj, "instrument") + "\"";
            return false;
        }
        Fields tf{tj, error};
        if (!tf.Num("gain", t.gain, 0.5f, 0, kMaxGain) ||
            !tf.Int("octave", t.octaveShift, 0, -kMaxOctaveShift, kMaxOctaveShift))
            return false;
        // Long parts read better as arrays of bars.
        if (auto n = tj.find("notes"); n != tj.end()) {
            if (n->is_string()) {
                t.notes = n->get<std::string>();
            } else if (n->is_array()) {
                // The added space keeps the last note of one bar from merging with the first note
                // of the next.
                for (const json& bar : *n)
                    if (bar.is_string()) t.notes += bar.get<std::string>() + " ";
            }
        }
        size_t tokens = 0;
        bool inToken = false;
        for (char ch : t.notes) {
            bool space = ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v';
            // Counts the starts of words, so runs of blanks do not matter: "C4 E4  | G4" gives 4.
            if (!space && !inToken) ++tokens;
            inToken = !space;
        }
        steps = std::max(steps, tokens);
        s.tracks.push_back(std::move(t));
        // Already too long, so further tracks need no reading; the check after the loop reports
        // it.
        if (steps * stepSeconds > kMaxSongSeconds) break;
    }
    // Counted generously ("|" tokens included): what matters is that no tune asks for hours of samples.
    if (steps * stepSeconds > kMaxSongSeconds) {
        error = fmt::format("would last longer than {} s", kMaxSongSeconds);
        return false;
    }
    return true;
}

}  // namespace

SoundBank::SoundBank() = default;

SoundBank::~SoundBank() {
    {
        // The lock is released before the join: the worker needs the same mutex to see the flag,
        // and holding it here would block both for good. The worker looks at the flag between
        // clips, so the join can last as long as one synthesis.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    if (m_worker.joinable()) m_worker.join();
}

// Adds every valid recipe of one text and returns how many were accepted. Effects and tunes share
// one set of names, so a later recipe replaces an earlier one of the same name.
int SoundBank::Parse(const std::string& text, const std::string& source, bool music) {
    // The last argument turns exceptions off; malformed text comes back as a discarded value.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogError(
            fmt::format("audio: '{}' is not a JSON object of recipes; its sounds are silent", source));
        return 0;
    }
    int read = 0;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        auto r = std::make_shared<Recipe>();
        r->music = music;
        std::string error;
        bool ok = music ? ParseSong(it.value(), r->song, error) : ParseEffect(it.value(), r->effect, error);
        if (!ok) {
            Debug::LogError(
                fmt::format("audio: recipe '{}' in '{}' {}; it stays silent", it.key(), source, error));
            continue;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_recipes[it.key()] = std::move(r);
        // Drops the clip made from the replaced recipe. Callers that still hold it keep it alive
        // through their shared_ptr.
        m_clips.erase(it.key());
        ++read;
    }
    return read;
}

int SoundBank::Load() {
    int read = 0;
    for (auto [path, music] : {std::pair{"audio/effects", false}, std::pair{"audio/music", true}}) {
        auto text = Resources::LoadText(path);
        if (!text) {
            Debug::LogError(fmt::format("audio: no recipe file '{}'; those sounds are silent", path));
            // One missing file does not keep the other from loading.
            continue;
        }
        read += Parse(*text, path, music);
    }
    return read;
}

// The same parsing for text already in memory; the fixed source names only appear in log messages.
int SoundBank::LoadFromText(const std::string& effectsJson, const std::string& musicJson) {
    return Parse(effectsJson, "effects", false) + Parse(musicJson, "music", true);
}

// Tells whether a recipe exists, which does not mean that its clip has been rendered yet.
bool SoundBank::Has(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_recipes.count(name) > 0;
}

// Returns a copy, so the caller can walk the names without holding the lock.
std::vector<std::string> SoundBank::Names() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& [name, r] : m_recipes) out.push_back(name);
    return out;
}

std::shared_ptr<const Clip> SoundBank::Make(const std::string& name) const {
    std::shared_ptr<const Recipe> r;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_recipes.find(name);
        if (it == m_recipes.end()) return nullptr;
        // Sharing ownership lets the synthesis below run without the lock, even if Parse replaces
        // this recipe in the meantime.
        r = it->second;
    }
    auto clip = std::make_shared<Clip>();
    clip->name = name;
    clip->music = r->music;
    clip->loops = r->music && r->song.loop;
    clip->samples = r->music ? synth::Render(r->song) : synth::Render(r->effect);
    return clip;
}

// A clip that is not ready yet is rendered on the calling thread, so a first request can take as
// long as the synthesis. Null means that there is no such recipe.
std::shared_ptr<const Clip> SoundBank::Get(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_clips.find(name);
        if (it != m_clips.end()) return it->second;
    }
    auto clip = Make(name);
    if (!clip) return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Another thread may have stored the same clip while this one was rendering. emplace then
    // keeps the stored one, and that is what gets returned.
    return m_clips.emplace(name, clip).first->second;
}

void SoundBank::Prepare() {
    // A finished thread stays joinable until it is joined, so the worker is started at most once
    // per bank.
    if (m_worker.joinable()) return;
    m_worker = std::thread([this] {
        for (const std::string& name : Names()) {
            {
                // This scope ends before Make, which locks the same mutex itself; std::mutex must
                // not be locked twice by one thread.
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stop) return;
                if (m_clips.count(name)) continue;
            }
            auto clip = Make(name);
            std::lock_guard<std::mutex> lock(m_mutex);
            // Leaves a clip alone that Get has stored in the meantime.
            if (clip) m_clips.emplace(name, clip);
        }
    });
}
