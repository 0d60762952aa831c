#pragma once
// Sound synthesis from recipes: effects are layers of shaped oscillators and noise; music is note
// tracks on a beat grid played by a few instruments, plus drum patterns. Mono floats at kSampleRate.
#include <memory>
#include <string>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Layer {
    Wave wave = Wave::Sine;
    float freqStart = 440, freqEnd = 440;  // Hz
    bool linearSweep = false;
    float start = 0;  // seconds
    float duration = 0.2f;
    float attack = 0.005f;
    float decay = 0;  // exponential decay time constant, seconds; 0 holds the level
    float gain = 0.5f;
    float duty = 0.5f;                        // square waves
    float vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    float lowpass = 0, highpass = 0;          // cutoffs in Hz; 0 is off
    int repeat = 1;  // copies, `every` seconds apart, each `pitchStep` semitones higher
    float every = 0.1f;
    float pitchStep = 0;
    std::vector<float> arpeggio;  // semitone offsets of successive copies (overrides pitchStep)
};

struct Effect {
    std::vector<Layer> layers;
    float gain = 1;
};

enum class Instrument { Lead, Pluck, Bass, Pad, Bell, Organ };

struct Track {
    Instrument instrument = Instrument::Lead;
    float gain = 0.5f;
    // One token per step: a note ("C4", "F#3", "Bb2", chords "C4+E4+G4"), "." holds the previous
    // note one step longer, "-" is a rest; "|" bar lines are ignored.
    std::string notes;
    int octaveShift = 0;
};

struct DrumTrack {
    std::string kick, snare, hat, clap;  // one character per step: 'x' hit, anything else silence
    float gain = 0.5f;
};

struct Song {
    float bpm = 120;
    float stepBeats = 0.5f;  // one token is an eighth note by default
    bool loop = true;
    float gain = 0.8f;
    int steps = 0;  // 0: the longest track
    std::vector<Track> tracks;
    std::vector<DrumTrack> drums;
};

using Samples = std::vector<float>;

Samples Render(const Effect& effect);
Samples Render(const Song& song);

// "C4" -> MIDI 60; -1 when the text is not a note (octaves 0 to 9, up to MIDI 127).
int NoteNumber(const std::string& token);
// Peak absolute sample.
float Peak(const Samples& s);

}  // namespace synth
