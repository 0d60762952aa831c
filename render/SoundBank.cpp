#include "render/SoundBank.h"

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"

using nlohmann::json;

struct SoundBank::Recipe {
    bool music = false;
    synth::Effect effect;
    synth::Song song;
};

namespace {

float Num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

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
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
        error = "needs a non-empty \"layers\" array";
        return false;
    }
    e.gain = Num(j, "gain", 1);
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
        if (auto f = lj.find("freq"); f != lj.end()) {
            if (f->is_number()) {
                l.freqStart = l.freqEnd = f->get<float>();
            } else if (f->is_array() && f->size() == 2 && (*f)[0].is_number() && (*f)[1].is_number()) {
                l.freqStart = (*f)[0].get<float>();
                l.freqEnd = (*f)[1].get<float>();
            } else {
                error = "\"freq\" must be a number or [start, end]";
                return false;
            }
        }
        l.linearSweep = Str(lj, "sweep") == "linear";
        l.start = Num(lj, "start", 0);
        l.duration = Num(lj, "duration", 0.2f);
        l.attack = Num(lj, "attack", 0.005f);
        l.decay = Num(lj, "decay", 0);
        l.gain = Num(lj, "gain", 0.5f);
        l.duty = Num(lj, "duty", 0.5f);
        l.lowpass = Num(lj, "lowpass", 0);
        l.highpass = Num(lj, "highpass", 0);
        l.repeat = static_cast<int>(Num(lj, "repeat", 1));
        l.every = Num(lj, "every", 0.1f);
        l.pitchStep = Num(lj, "pitchStep", 0);
        if (auto v = lj.find("vibrato"); v != lj.end() && v->is_object()) {
            l.vibratoRate = Num(*v, "rate", 0);
            l.vibratoDepth = Num(*v, "depth", 0);
        }
        if (auto a = lj.find("arpeggio"); a != lj.end() && a->is_array())
            for (const json& s : *a)
                if (s.is_number()) l.arpeggio.push_back(s.get<float>());
        if (!(l.duration > 0 && l.duration <= 30) || l.start < 0 || l.repeat < 1 || l.repeat > 64) {
            error = "a layer's duration, start or repeat is out of range";
            return false;
        }
        e.layers.push_back(std::move(l));
    }
    return true;
}

bool ParseSong(const json& j, synth::Song& s, std::string& error) {
    if (!j.is_object() || !j.contains("tracks") || !j["tracks"].is_array()) {
        error = "needs a \"tracks\" array";
        return false;
    }
    s.bpm = Num(j, "bpm", 120);
    s.stepBeats = Num(j, "stepBeats", 0.5f);
    s.gain = Num(j, "gain", 0.8f);
    s.loop = !j.contains("loop") || (j["loop"].is_boolean() && j["loop"].get<bool>());
    if (!(s.bpm >= 20 && s.bpm <= 400) || !(s.stepBeats > 0)) {
        error = "\"bpm\" or \"stepBeats\" is out of range";
        return false;
    }
    for (const json& tj : j["tracks"]) {
        if (!tj.is_object()) {
            error = "a track is not an object";
            return false;
        }
        if (tj.contains("drums")) {
            const json& d = tj["drums"];
            synth::DrumTrack dt;
            dt.kick = Str(d, "kick");
            dt.snare = Str(d, "snare");
            dt.hat = Str(d, "hat");
            dt.clap = Str(d, "clap");
            dt.gain = Num(tj, "gain", 0.5f);
            s.drums.push_back(std::move(dt));
            continue;
        }
        synth::Track t;
        if (!ParseInstrument(Str(tj, "instrument"), t.instrument)) {
            error = "unknown instrument \"" + Str(tj, "instrument") + "\"";
            return false;
        }
        t.gain = Num(tj, "gain", 0.5f);
        t.octaveShift = static_cast<int>(Num(tj, "octave", 0));
        // Long parts read better as arrays of bars.
        if (auto n = tj.find("notes"); n != tj.end()) {
            if (n->is_string()) {
                t.notes = n->get<std::string>();
            } else if (n->is_array()) {
                for (const json& bar : *n)
                    if (bar.is_string()) t.notes += bar.get<std::string>() + " ";
            }
        }
        s.tracks.push_back(std::move(t));
    }
    return true;
}

}  // namespace

SoundBank::SoundBank() = default;

SoundBank::~SoundBank() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    if (m_worker.joinable()) m_worker.join();
}

int SoundBank::Parse(const std::string& text, const std::string& source, bool music) {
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
            continue;
        }
        read += Parse(*text, path, music);
    }
    return read;
}

int SoundBank::LoadFromText(const std::string& effectsJson, const std::string& musicJson) {
    return Parse(effectsJson, "effects", false) + Parse(musicJson, "music", true);
}

bool SoundBank::Has(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_recipes.count(name) > 0;
}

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
        r = it->second;
    }
    auto clip = std::make_shared<Clip>();
    clip->name = name;
    clip->music = r->music;
    clip->loops = r->music && r->song.loop;
    clip->samples = r->music ? synth::Render(r->song) : synth::Render(r->effect);
    return clip;
}

std::shared_ptr<const Clip> SoundBank::Get(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_clips.find(name);
        if (it != m_clips.end()) return it->second;
    }
    auto clip = Make(name);
    if (!clip) return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clips.emplace(name, clip).first->second;
}

void SoundBank::Prepare() {
    if (m_worker.joinable()) return;
    m_worker = std::thread([this] {
        for (const std::string& name : Names()) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stop) return;
                if (m_clips.count(name)) continue;
            }
            auto clip = Make(name);
            std::lock_guard<std::mutex> lock(m_mutex);
            if (clip) m_clips.emplace(name, clip);
        }
    });
}
