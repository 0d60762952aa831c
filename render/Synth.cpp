/*
 * Turns sound recipes into mono float buffers. An effect is a stack of oscillator layers that
 * AddLayer mixes into a buffer it grows as needed; a song gets a buffer sized up front from its
 * step count, into which AddNote and AddDrum mix, wrapping past the end for loops. Both paths sum
 * everything first and then call Normalize, so the peak is limited on the whole mix and not per
 * voice. Nothing is kept between calls and the seeds are fixed, so the same recipe renders to the
 * same samples.
 */
#include "render/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace synth {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kEdgeFade = 0.005f;  // seconds faded at both ends of every sound, against clicks

// Linear congruential generator, wrapping modulo 2^32. The low byte is dropped because the low
// bits of such a generator repeat quickly; the other 24 bits divided by 2^23 and shifted give -1
// up to just under 1.
struct Noise {
    uint32_t state = 22222;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// Phase counts cycles, not radians, and only its fraction is used: 2.25 gives f = 0.25, where the
// sine is 1, the triangle 0 and the saw -0.5. Noise ignores the phase and advances its generator
// instead.
float Osc(Wave w, float phase, float duty, Noise& noise) {
    float f = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * f);
        case Wave::Square:
            return f < duty ? 1.0f : -1.0f;
        case Wave::Triangle:
            return 4.0f * std::fabs(f - 0.5f) - 1.0f;
        case Wave::Saw:
            return 2.0f * f - 1.0f;
        case Wave::Noise:
            return noise.Next();
    }
    return 0;
}

// Coefficient a for y += a * (x - y). A 5000 Hz cutoff gives 1 - exp(-0.712), about 0.51; at 1 the
// input passes unchanged.
float OnePole(float cutoff) {
    return 1.0f - std::exp(-kTwoPi * cutoff / kSampleRate);
}

// Adds one layer copy at `offset` seconds, transposed by `semis`.
void AddLayer(Samples& out, const Layer& l, float offset, float semis, uint32_t seed) {
    // Mixes into what is already there, so copies may overlap. A layer with no length adds
    // nothing, which also keeps the division by duration below away from zero.
    const int first = static_cast<int>(offset * kSampleRate);
    const int count = static_cast<int>(l.duration * kSampleRate);
    if (count <= 0 || first < 0) return;
    if (out.size() < static_cast<size_t>(first + count)) out.resize(static_cast<size_t>(first + count), 0.0f);
    const float transpose = std::pow(2.0f, semis / 12.0f);
    Noise noise;
    noise.state ^= seed;
    float phase = 0, lp = 0, hp = 0;
    const float lpA = l.lowpass > 0 ? OnePole(l.lowpass) : 1.0f;
    const float hpA = l.highpass > 0 ? OnePole(l.highpass) : 0.0f;
    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float k = t / l.duration;
        // The exponential sweep moves by equal musical intervals: from 160 to 45 Hz it passes
        // about 85 Hz halfway, where a linear one passes 102.5. It needs both ends above zero, so
        // other ranges fall back to linear.
        float f = l.linearSweep || l.freqStart <= 0 || l.freqEnd <= 0
                      ? l.freqStart + (l.freqEnd - l.freqStart) * k
                      : l.freqStart * std::pow(l.freqEnd / l.freqStart, k);
        if (l.vibratoDepth > 0)
            f *= std::pow(2.0f, l.vibratoDepth / 12.0f * std::sin(kTwoPi * l.vibratoRate * t));
        // Phase is accumulated, not computed as f * t, so that sweeps and vibrato bend the pitch
        // without jumps in the waveform.
        phase += f * transpose / kSampleRate;
        float x = Osc(l.wave, phase, l.duty, noise);
        lp += lpA * (x - lp);
        x = lp;
        // High-pass by subtraction: hp follows the slow part of the signal and is taken away.
        if (hpA > 0) {
            hp += hpA * (x - hp);
            x -= hp;
        }
        float env = l.attack > 0 ? std::min(1.0f, t / l.attack) : 1.0f;
        // The decay runs from the start of the sound, not from the end of the attack, so a long
        // attack lowers the peak.
        if (l.decay > 0) env *= std::exp(-t / l.decay);
        float tail = l.duration - t;
        if (tail < kEdgeFade) env *= tail / kEdgeFade;
        out[static_cast<size_t>(first + i)] += x * env * l.gain;
    }
}

void Normalize(Samples& s, float gain) {
    for (float& v : s) v *= gain;
    float peak = Peak(s);
    if (peak > 0.95f)
        for (float& v : s) v *= 0.95f / peak;
}

float MidiToHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

struct NoteEvent {
    float midi;
    float start, length;  // seconds
};

// One note of an instrument, written from `first` into `out` (wrapping for loops).
void AddNote(Samples& out, Instrument inst, const NoteEvent& n, float gain, bool wrap, uint32_t seed) {
    // The release comes on top of the written length, so a note rings into the following step: a
    // 0.25 s pad note lasts 0.55 s.
    float release = inst == Instrument::Pad ? 0.3f : inst == Instrument::Bell ? 0.5f : 0.06f;
    float total = n.length + release;
    const int first = static_cast<int>(n.start * kSampleRate);
    const int count = static_cast<int>(total * kSampleRate);
    const float f = MidiToHz(n.midi);
    Noise noise;
    noise.state ^= seed;
    float p1 = 0, p2 = 0, p3 = 0, lp = 0;
    const float lpA = OnePole(inst == Instrument::Pad ? 1400.0f : 5000.0f);
    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float x = 0, env = 1;
        switch (inst) {
            case Instrument::Lead: {
                float vib = t > 0.15f ? std::pow(2.0f, 0.08f / 12.0f * std::sin(kTwoPi * 5.5f * t)) : 1.0f;
                p1 += f * vib / kSampleRate;
                x = 0.6f * Osc(Wave::Square, p1, 0.3f, noise) + 0.4f * Osc(Wave::Triangle, p1, 0.5f, noise);
                env = std::min(1.0f, t / 0.01f) * (0.55f + 0.45f * std::exp(-t / 0.25f));
                break;
            }
            case Instrument::Pluck:
                p1 += f / kSampleRate;
                x = 0.5f * Osc(Wave::Saw, p1, 0.5f, noise) + 0.5f * Osc(Wave::Triangle, p1, 0.5f, noise);
                env = std::min(1.0f, t / 0.003f) * std::exp(-t / 0.18f);
                break;
            case Instrument::Bass:
                p1 += f / kSampleRate;
                p2 += f * 0.5f / kSampleRate;
                x = 0.7f * Osc(Wave::Triangle, p1, 0.5f, noise) + 0.3f * Osc(Wave::Sine, p2, 0.5f, noise);
                env = std::min(1.0f, t / 0.005f) * (0.6f + 0.4f * std::exp(-t / 0.2f));
                break;
            case Instrument::Pad:
                // Two saws detuned by 0.6% either way beat against each other, at 440 Hz about 5
                // times a second.
                p1 += f * 1.006f / kSampleRate;
                p2 += f * 0.994f / kSampleRate;
                x = 0.5f * (Osc(Wave::Saw, p1, 0.5f, noise) + Osc(Wave::Saw, p2, 0.5f, noise));
                env = std::min(1.0f, t / 0.15f);
                break;
            case Instrument::Bell:
                p1 += f / kSampleRate;
                p2 += f * 2.76f / kSampleRate;
                p3 += f * 5.4f / kSampleRate;
                x = std::sin(kTwoPi * p1) + 0.4f * std::sin(kTwoPi * p2) + 0.2f * std::sin(kTwoPi * p3);
                env = std::min(1.0f, t / 0.002f) * std::exp(-t / 0.45f) * 0.6f;
                break;
            case Instrument::Organ:
                p1 += f / kSampleRate;
                x = std::sin(kTwoPi * p1) + 0.5f * std::sin(kTwoPi * 2 * p1) +
                    0.25f * std::sin(kTwoPi * 3 * p1);
                x *= 0.6f;
                env = std::min(1.0f, t / 0.01f);
                break;
        }
        lp += lpA * (x - lp);
        x = lp;
        if (t > n.length) env *= std::max(0.0f, 1.0f - (t - n.length) / release);
        size_t at = static_cast<size_t>(first + i);
        // In a loop the tails of the last notes land at the start, so the seam has no gap;
        // otherwise they are cut. The modulo needs a non-empty buffer, which Render(Song) provides
        // with its extra sample.
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        out[at] += x * env * gain;
    }
}

void AddDrum(Samples& out, char kind, float start, bool wrap, uint32_t seed) {
    Layer l;
    std::vector<Layer> layers;
    switch (kind) {
        case 'k':
            l.wave = Wave::Sine;
            l.freqStart = 160;
            l.freqEnd = 45;
            l.duration = 0.18f;
            l.attack = 0.001f;
            l.decay = 0.09f;
            l.gain = 0.9f;
            layers.push_back(l);
            break;
        case 's':
            l.wave = Wave::Noise;
            l.highpass = 1200;
            l.duration = 0.15f;
            l.attack = 0.001f;
            l.decay = 0.05f;
            l.gain = 0.45f;
            layers.push_back(l);
            // Back to the defaults, or the noise wave and high-pass would carry over into the
            // tone.
            l = Layer{};
            l.freqStart = l.freqEnd = 190;
            l.duration = 0.1f;
            l.attack = 0.001f;
            l.decay = 0.04f;
            l.gain = 0.35f;
            layers.push_back(l);
            break;
        case 'h':
            l.wave = Wave::Noise;
            l.highpass = 7000;
            l.duration = 0.05f;
            l.attack = 0.001f;
            l.decay = 0.012f;
            l.gain = 0.3f;
            layers.push_back(l);
            break;
        case 'c':
            l.wave = Wave::Noise;
            l.highpass = 900;
            l.lowpass = 5000;
            l.duration = 0.12f;
            l.attack = 0.001f;
            l.decay = 0.035f;
            l.gain = 0.5f;
            l.repeat = 3;
            l.every = 0.011f;
            layers.push_back(l);
            break;
        default:
            return;
    }
    // Rendered apart because AddLayer would lengthen the song's buffer; this way the hit can be
    // wrapped or cut.
    Samples hit;
    for (const Layer& layer : layers)
        for (int r = 0; r < layer.repeat; ++r) AddLayer(hit, layer, r * layer.every, 0, seed + r);
    size_t first = static_cast<size_t>(start * kSampleRate);
    for (size_t i = 0; i < hit.size(); ++i) {
        size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        out[at] += hit[i];
    }
}

// Bar lines go before steps are counted, so they take no time, but only when set off by spaces:
// "C4|" stays one token, which NoteNumber rejects.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok)
        if (tok != "|") out.push_back(tok);
    return out;
}

}  // namespace

// Reads a letter in either case, an optional accidental and one octave digit. "Bb2" gives 11 - 1 +
// 12 * 3 = 46; "G#9" gives 128, which is out of range and returns -1.
int NoteNumber(const std::string& token) {
    if (token.size() < 2) return -1;
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semi = kSemis[letter - 'A'];
    size_t i = 1;
    if (token[i] == '#') {
        ++semi;
        ++i;
    } else if (token[i] == 'b') {
        --semi;
        ++i;
    }
    // Octaves 0 to 9: longer numbers would overflow, and no instrument plays past MIDI 127.
    if (i >= token.size() || token.size() - i > 1) return -1;
    if (!std::isdigit(static_cast<unsigned char>(token[i]))) return -1;
    int octave = token[i] - '0';
    int midi = 12 * (octave + 1) + semi;
    return midi >= 0 && midi <= 127 ? midi : -1;
}

float Peak(const Samples& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

Samples Render(const Effect& effect) {
    Samples out;
    uint32_t seed = 1;
    for (const Layer& l : effect.layers)
        for (int r = 0; r < std::max(1, l.repeat); ++r) {
            // The arpeggio starts over when copies outnumber its offsets: four copies over 0, 4, 7
            // play 0, 4, 7, 0.
            float semis =
                l.arpeggio.empty() ? r * l.pitchStep : l.arpeggio[static_cast<size_t>(r) % l.arpeggio.size()];
            AddLayer(out, l, l.start + r * l.every, semis, seed++ * 7919u);
        }
    Normalize(out, effect.gain);
    return out;
}

Samples Render(const Song& song) {
    // Seconds per step: half a beat at 120 bpm is 0.25. Tempos below 1 count as 1, which rules out
    // a division by zero.
    const float step = song.stepBeats * 60.0f / std::max(song.bpm, 1.0f);
    std::vector<std::vector<std::string>> tracks;
    // song.steps is a minimum: a longer track or drum pattern extends the song.
    int steps = song.steps;
    for (const Track& t : song.tracks) {
        tracks.push_back(Tokens(t.notes));
        steps = std::max(steps, static_cast<int>(tracks.back().size()));
    }
    for (const DrumTrack& d : song.drums)
        for (const std::string* p : {&d.kick, &d.snare, &d.hat, &d.clap})
            steps = std::max(steps, static_cast<int>(p->size()));
    if (steps <= 0) return {};
    Samples out(static_cast<size_t>(steps * step * kSampleRate) + 1, 0.0f);
    uint32_t seed = 3;

    for (size_t ti = 0; ti < song.tracks.size(); ++ti) {
        const Track& track = song.tracks[ti];
        const auto& toks = tracks[ti];
        // Each note token opens notes that "." tokens lengthen.
        std::vector<NoteEvent> open;
        // Notes are written only here, once their length is known.
        auto flush = [&] {
            for (const NoteEvent& n : open) AddNote(out, track.instrument, n, track.gain, song.loop, seed++);
            open.clear();
        };
        for (size_t i = 0; i < toks.size(); ++i) {
            const std::string& tok = toks[i];
            if (tok == ".") {
                for (NoteEvent& n : open) n.length += step;
                continue;
            }
            // Any token but "." ends the open notes, even one that is no note and so acts as a
            // rest. With 0.25 s steps, "C4 . . -" holds for 0.75 s plus the release.
            flush();
            if (tok == "-") continue;
            size_t from = 0;
            while (from <= tok.size()) {
                size_t plus = tok.find('+', from);
                std::string part =
                    tok.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                int midi = NoteNumber(part);
                if (midi >= 0)
                    open.push_back({static_cast<float>(midi + 12 * track.octaveShift),
                                    static_cast<float>(i) * step, step});
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        flush();
    }
    for (const DrumTrack& d : song.drums) {
        // Mixed apart so that the kit's gain applies once to all its hits.
        Samples drums(out.size(), 0.0f);
        const std::pair<const std::string*, char> parts[] = {
            {&d.kick, 'k'}, {&d.snare, 's'}, {&d.hat, 'h'}, {&d.clap, 'c'}};
        for (auto [pattern, kind] : parts) {
            // A short pattern repeats over the whole song.
            if (pattern->empty()) continue;
            for (int i = 0; i < steps; ++i)
                if ((*pattern)[static_cast<size_t>(i) % pattern->size()] == 'x')
                    AddDrum(drums, kind, static_cast<float>(i) * step, song.loop, seed++);
        }
        for (size_t i = 0; i < out.size(); ++i) out[i] += drums[i] * d.gain;
    }
    Normalize(out, song.gain);
    // Loops skip this, as a fade would be heard as a dip at the seam. Elsewhere it brings the last
    // sample to zero, since notes and drums may be cut at the buffer's end.
    if (!song.loop) {
        size_t fade = std::min(out.size(), static_cast<size_t>(kEdgeFade * kSampleRate));
        for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
    return out;
}

}  // namespace synth
