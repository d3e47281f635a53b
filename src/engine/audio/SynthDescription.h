#pragma once
// A short written description of a sound, from which a clip is rendered at load
// time: layers of oscillators or noise, each with a pitch glide, an envelope and
// filters, and tracks of notes played by one such voice for tunes and loops.
// No sample data is ever stored; the description is the asset. A key press:
//
//   {"seconds": 0.14, "peak": 0.8, "layers": [
//     {"wave": "noise", "filter": {"lowpass": 1400}, "envelope": {"attack": 0.0005, "decay": 0.05}},
//     {"wave": "sine", "freq": 150, "sweep": 80, "sweepTime": 0.04, "envelope": {"decay": 0.12}}]}
//
// and a tune: {"seconds": 2, "tempo": 120, "tracks": [{"voice": {"wave": "triangle"}, "notes": "C5/1 E5/1 G5/2"}]}.
// Layers and notes add up; an echo and the gain or peak apply to the whole mix.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Type.h"

namespace clackrun {

enum class SynthWave { Sine, Square, Saw, Triangle, Noise };

// Two-pole filters in series: each corner that is set (above 0) is one stage,
// high-pass first. Every corner may glide exponentially by `to`/first corner over
// the note's held length.
struct SynthFilter {
    static void Describe(Type<SynthFilter>& type);

    float highpass = 0;  // Hz; 0 is none
    float lowpass = 0;   // Hz; 0 is none
    float bandpass = 0;  // centre, Hz; 0 is none
    float to = 0;        // Hz the first corner reaches at the end; 0 holds them all
    float q = 0.7071f;   // resonance; 0.7071 is flat
};

// Attack, decay to the sustain level, hold until the note ends, then release.
// sustain 0 makes a plain percussive hit that is silent once decayed.
struct SynthEnvelope {
    static void Describe(Type<SynthEnvelope>& type);

    float attack = 0.002f;  // seconds, linear rise
    float decay = 0.1f;     // seconds, curved fall to sustain
    float sustain = 0;      // level 0..1
    float release = 0.01f;  // seconds after the note's end
};

struct SynthVibrato {
    static void Describe(Type<SynthVibrato>& type);

    float rate = 0;   // Hz
    float depth = 0;  // semitones, peak
};

// One sounding voice: an oscillator, its pitch path, level, shape and filters.
struct SynthLayer {
    static void Describe(Type<SynthLayer>& type);

    SynthWave wave = SynthWave::Sine;
    float freq = 440;     // Hz at the start
    std::string note;     // a note name ("C5") instead of freq, when set
    float sweep = 0;      // Hz reached after sweepTime; 0 holds the pitch
    float sweepTime = 0;  // seconds; 0 glides over the whole held length
    float duty = 0.5f;    // square waves: the high share of a period
    SynthVibrato vibrato;
    float gain = 1;    // linear
    float start = 0;   // seconds from the clip's start
    float length = 0;  // seconds the note is held before release; 0 lasts to the end
    int32_t seed = 0;  // noise only; 0 takes one from the layer's place
    SynthEnvelope envelope;
    SynthFilter filter;
    std::vector<SynthFilter> filters;  // further filters, after `filter`
};

// Notes one after another, each played by a copy of `voice` at the note's pitch.
// Notes are written "C4/1 E4+G4/0.5 -/2": a pitch or chord, a slash and beats;
// "-" rests and a note without beats lasts one.
struct SynthTrack {
    static void Describe(Type<SynthTrack>& type);

    SynthLayer voice;
    std::string notes;
    float start = 0;     // beats before the first note
    int32_t repeat = 1;  // times the notes play in a row
    float legato = 1;    // share of a note's beats it is held before release
    float gain = 1;      // linear, on the voice's
};

// Copies of the signal each `delay` later, each `feedback` times the last.
struct SynthEcho {
    static void Describe(Type<SynthEcho>& type);

    float delay = 0;  // seconds; 0 is no echo
    float feedback = 0.3f;
    float mix = 0.3f;  // level of the first copy
};

struct SynthDescription {
    static void Describe(Type<SynthDescription>& type);

    float seconds = 1;           // clip length
    int32_t sampleRate = 44100;  // Hz
    float tempo = 120;           // beats a minute, for tracks
    float gain = 1;              // linear, on the mix
    float peak = 0;              // when above 0 the mix is scaled so its peak is this
    bool loop = false;           // tails wrap to the start so the loop has no seam
    std::vector<SynthLayer> layers;
    std::vector<SynthTrack> tracks;
    SynthEcho echo;
};

struct SynthNote {
    std::vector<float> freqs;  // Hz; more than one is a chord, none a rest
    float beats = 1;
};

// A description that cannot be read; the message names the place in it.
class SynthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the "synth" object of a clip asset, in the shape of the records above.
// Unknown keys and bad values throw SynthError.
SynthDescription ReadSynthDescription(const nlohmann::json& synth);

// Names the wave forms for content ("sine", "square", "saw", "triangle", "noise").
void RegisterSynthTypes(TypeRegistry& types);

// Parses a track's notes; throws SynthError naming the bad word.
std::vector<SynthNote> ParseNotes(const std::string& notes);

// Values out of range or notes that do not parse, each naming the place.
void CheckSynthDescription(const SynthDescription& description, std::vector<std::string>& problems);

// Hz of a note name such as "A4", "C#5" or "Eb3"; throws SynthError when it is none.
float NoteFrequency(const std::string& name);

// The mono samples of a description, -1..1 when the description keeps its levels.
// Throws SynthError for notes or notes names that do not parse.
std::vector<float> RenderSynth(const SynthDescription& description);

}  // namespace clackrun
