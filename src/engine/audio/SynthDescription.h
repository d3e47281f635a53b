#pragma once
// A short written description of a sound, from which a clip is rendered at load
// time: layers of oscillators or noise, each with a pitch glide, an envelope and
// filters, and tracks of notes played by one such voice for tunes and loops.
// No sample data is ever stored; the description is the asset.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace clackrun {

enum class SynthWave { Sine, Square, Saw, Triangle, Noise };

enum class SynthFilterKind { LowPass, HighPass, BandPass };

// A two-pole filter; its corner may glide exponentially to `to` over the layer.
struct SynthFilter {
    SynthFilterKind kind = SynthFilterKind::LowPass;
    float freq = 1000;  // corner or centre, Hz
    float to = 0;       // Hz at the layer's end; 0 keeps freq
    float q = 0.7071f;  // resonance; 0.7071 is flat
};

// Attack, decay to the sustain level, hold until the note ends, then release.
// sustain 0 makes a plain percussive hit that is silent once decayed.
struct SynthEnvelope {
    float attack = 0.002f;  // seconds, linear rise
    float decay = 0.1f;     // seconds, curved fall to sustain
    float sustain = 0;      // level 0..1
    float release = 0.01f;  // seconds after the note's end
};

// One sounding voice: an oscillator, its pitch path, level, shape and filters.
struct SynthLayer {
    SynthWave wave = SynthWave::Sine;
    float freq = 440;        // Hz at the start
    float sweep = 0;         // Hz reached after sweepTime; 0 holds the pitch
    float sweepTime = 0;     // seconds; 0 glides over the whole layer
    float duty = 0.5f;       // square waves: the high share of a period
    float vibratoRate = 0;   // Hz
    float vibratoDepth = 0;  // semitones, peak
    float gain = 1;          // linear
    float start = 0;         // seconds from the clip's start
    float length = 0;        // seconds the note is held before release; 0 lasts to the end
    uint32_t seed = 0;       // noise only; 0 takes one from the layer's place
    SynthEnvelope envelope;
    std::vector<SynthFilter> filters;  // applied in order
};

struct SynthNote {
    std::vector<float> freqs;  // Hz; more than one is a chord, none a rest
    float beats = 1;
    float gain = 1;  // linear, on top of the track's voice
};

// Notes one after another, each played by a copy of `voice` at the note's pitch.
struct SynthTrack {
    SynthLayer voice;
    std::vector<SynthNote> notes;
    float start = 0;   // beats before the first note
    int repeat = 1;    // times the note list plays in a row
    float legato = 1;  // share of a note's beats it is held before release
};

// Copies of the signal each `delay` later, each `feedback` times the last.
struct SynthEcho {
    float delay = 0;  // seconds; 0 is no echo
    float feedback = 0.3f;
    float mix = 0.3f;  // level of the first copy
};

struct SynthDescription {
    float seconds = 1;       // clip length
    int sampleRate = 44100;  // Hz
    float tempo = 120;       // beats a minute, for tracks
    float gain = 1;          // linear, on the mix
    float peak = 0;          // when above 0 the mix is scaled so its peak is this
    bool loop = false;       // tails wrap to the start so the loop has no seam
    std::vector<SynthLayer> layers;
    std::vector<SynthTrack> tracks;
    SynthEcho echo;
};

// A description that cannot be read; the message names the place in it.
class SynthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the "synth" object of a clip asset. Unknown keys and bad values throw
// SynthError. Notes are written "C4/1 E4+G4/0.5 -/2": pitch or chord, slash,
// beats; "-" rests.
SynthDescription ReadSynthDescription(const nlohmann::json& synth);

// Hz of a note name such as "A4", "C#5" or "Eb3"; throws SynthError when it is none.
float NoteFrequency(const std::string& name);

// The mono samples of a description, -1..1 when the description keeps its levels.
std::vector<float> RenderSynth(const SynthDescription& description);

}  // namespace clackrun
