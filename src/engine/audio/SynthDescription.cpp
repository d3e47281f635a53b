#include "SynthDescription.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <sstream>

namespace clackrun {
namespace {

using nlohmann::json;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw SynthError(where + ": " + what);
}

void CheckKeys(const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) Fail(where, "expected an object");
    for (const auto& [key, value] : j.items()) {
        bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; });
        if (!known) Fail(where, "unknown key '" + key + "'");
    }
}

float Number(const json& j, const std::string& where, const char* key, float fallback, float low, float high) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) Fail(where + "." + key, "expected a number");
    float v = it->get<float>();
    if (!(v >= low && v <= high)) Fail(where + "." + key, fmt::format("{} is outside {}..{}", v, low, high));
    return v;
}

float Frequency(const json& j, const std::string& where, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_string()) return NoteFrequency(it->get<std::string>());
    return Number(j, where, key, fallback, 1, 24000);
}

SynthWave ReadWave(const json& j, const std::string& where) {
    auto it = j.find("wave");
    if (it == j.end()) return SynthWave::Sine;
    std::string name = it->is_string() ? it->get<std::string>() : "";
    if (name == "sine") return SynthWave::Sine;
    if (name == "square") return SynthWave::Square;
    if (name == "saw") return SynthWave::Saw;
    if (name == "triangle") return SynthWave::Triangle;
    if (name == "noise") return SynthWave::Noise;
    Fail(where + ".wave", "expected sine, square, saw, triangle or noise");
}

SynthFilter ReadFilter(const json& j, const std::string& where) {
    CheckKeys(j, where, {"lowpass", "highpass", "bandpass", "to", "q"});
    SynthFilter f;
    int kinds = 0;
    for (auto [key, kind] :
         {std::pair{"lowpass", SynthFilterKind::LowPass}, std::pair{"highpass", SynthFilterKind::HighPass},
          std::pair{"bandpass", SynthFilterKind::BandPass}}) {
        if (j.contains(key)) {
            f.kind = kind;
            f.freq = Number(j, where, key, 1000, 10, 24000);
            ++kinds;
        }
    }
    if (kinds != 1) Fail(where, "needs exactly one of lowpass, highpass or bandpass");
    f.to = Number(j, where, "to", 0, 0, 24000);
    f.q = Number(j, where, "q", f.q, 0.1f, 30);
    return f;
}

SynthLayer ReadLayer(const json& j, const std::string& where) {
    CheckKeys(j, where,
              {"wave", "freq", "sweep", "sweepTime", "duty", "vibrato", "gain", "start", "length", "seed", "envelope",
               "filter"});
    SynthLayer layer;
    layer.wave = ReadWave(j, where);
    layer.freq = Frequency(j, where, "freq", layer.freq);
    layer.sweep = Frequency(j, where, "sweep", 0);
    layer.sweepTime = Number(j, where, "sweepTime", 0, 0, 600);
    layer.duty = Number(j, where, "duty", layer.duty, 0.01f, 0.99f);
    layer.gain = Number(j, where, "gain", 1, 0, 16);
    layer.start = Number(j, where, "start", 0, 0, 600);
    layer.length = Number(j, where, "length", 0, 0, 600);
    layer.seed = static_cast<uint32_t>(Number(j, where, "seed", 0, 0, 1e9f));
    if (auto it = j.find("vibrato"); it != j.end()) {
        std::string w = where + ".vibrato";
        CheckKeys(*it, w, {"rate", "depth"});
        layer.vibratoRate = Number(*it, w, "rate", 5, 0, 100);
        layer.vibratoDepth = Number(*it, w, "depth", 0.1f, 0, 12);
    }
    if (auto it = j.find("envelope"); it != j.end()) {
        std::string w = where + ".envelope";
        CheckKeys(*it, w, {"attack", "decay", "sustain", "release"});
        SynthEnvelope& e = layer.envelope;
        e.attack = Number(*it, w, "attack", e.attack, 0, 60);
        e.decay = Number(*it, w, "decay", e.decay, 0, 60);
        e.sustain = Number(*it, w, "sustain", e.sustain, 0, 1);
        e.release = Number(*it, w, "release", e.release, 0, 60);
    }
    if (auto it = j.find("filter"); it != j.end()) {
        if (it->is_array()) {
            for (size_t i = 0; i < it->size(); ++i)
                layer.filters.push_back(ReadFilter((*it)[i], fmt::format("{}.filter[{}]", where, i)));
        } else {
            layer.filters.push_back(ReadFilter(*it, where + ".filter"));
        }
    }
    return layer;
}

std::vector<SynthNote> ReadNotes(const json& j, const std::string& where) {
    if (!j.is_string()) Fail(where, "expected a text of notes");
    std::vector<SynthNote> notes;
    std::istringstream words(j.get<std::string>());
    std::string word;
    while (words >> word) {
        SynthNote note;
        std::string pitch = word;
        if (size_t slash = word.find('/'); slash != std::string::npos) {
            pitch = word.substr(0, slash);
            std::string beats = word.substr(slash + 1);
            char* end = nullptr;
            note.beats = std::strtof(beats.c_str(), &end);
            if (beats.empty() || *end != '\0' || !(note.beats > 0 && note.beats <= 1024))
                Fail(where, "bad beats in '" + word + "'");
        }
        if (pitch != "-") {
            size_t from = 0;
            while (from <= pitch.size()) {
                size_t plus = pitch.find('+', from);
                std::string one = pitch.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                try {
                    note.freqs.push_back(NoteFrequency(one));
                } catch (const SynthError& e) {
                    Fail(where, e.what());
                }
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        notes.push_back(std::move(note));
    }
    return notes;
}

SynthTrack ReadTrack(const json& j, const std::string& where) {
    CheckKeys(j, where, {"voice", "notes", "start", "repeat", "legato", "gain"});
    SynthTrack track;
    if (auto it = j.find("voice"); it != j.end()) track.voice = ReadLayer(*it, where + ".voice");
    auto notes = j.find("notes");
    if (notes == j.end()) Fail(where, "needs notes");
    track.notes = ReadNotes(*notes, where + ".notes");
    track.start = Number(j, where, "start", 0, 0, 4096);
    track.repeat = static_cast<int>(Number(j, where, "repeat", 1, 1, 256));
    track.legato = Number(j, where, "legato", 1, 0.01f, 4);
    track.voice.gain *= Number(j, where, "gain", 1, 0, 16);
    return track;
}

// RBJ biquad, direct form I.
class Biquad {
public:
    void Set(SynthFilterKind kind, float freq, float q, float rate) {
        freq = std::clamp(freq, 10.0f, 0.45f * rate);
        float w = kTwoPi * freq / rate;
        float cw = std::cos(w);
        float alpha = std::sin(w) / (2 * q);
        float a0 = 1 + alpha;
        float b0 = 0, b1 = 0, b2 = 0;
        switch (kind) {
            case SynthFilterKind::LowPass:
                b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
                break;
            case SynthFilterKind::HighPass:
                b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
                break;
            case SynthFilterKind::BandPass:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
        a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
    }
    float Step(float x) {
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x;
        y2_ = y1_, y1_ = y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Removes the step of a hard edge; t is the phase, dt the phase step.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

float EnvelopeBeforeRelease(const SynthEnvelope& e, float t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) {
        float x = 1 - t / e.decay;
        return e.sustain + (1 - e.sustain) * x * x * x;
    }
    return e.sustain;
}

// Renders one layer from its own start and adds it to the mix, wrapping past
// the end when the clip loops.
void AddLayer(const SynthLayer& layer, uint32_t seed, const SynthDescription& d, std::vector<float>& mix) {
    const float rate = static_cast<float>(d.sampleRate);
    const size_t total = mix.size();
    if (total == 0 || layer.gain <= 0) return;
    const float hold = layer.length > 0 ? layer.length : std::max(0.0f, d.seconds - layer.start);
    const SynthEnvelope& env = layer.envelope;
    float audible = hold + env.release;
    if (env.sustain <= 0) audible = std::min(audible, env.attack + env.decay);
    size_t count = static_cast<size_t>(std::ceil(audible * rate));
    const size_t first = static_cast<size_t>(std::lround(layer.start * rate));
    if (!d.loop) count = first < total ? std::min(count, total - first) : 0;
    count = std::min(count, total * 4);  // a tail longer than four loops is inaudible by then
    if (count == 0) return;

    const float holdLevel = EnvelopeBeforeRelease(env, hold);
    const float sweepTime = layer.sweepTime > 0 ? layer.sweepTime : std::max(hold, 1e-3f);
    const float sweepRatio = layer.sweep > 0 ? layer.sweep / layer.freq : 1;
    std::vector<Biquad> filters(layer.filters.size());
    uint32_t noise = seed ? seed : 0x9e3779b9u;
    float phase = 0;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / rate;
        if (i % 16 == 0) {
            float x = std::min(t / std::max(hold, 1e-3f), 1.0f);
            for (size_t k = 0; k < filters.size(); ++k) {
                const SynthFilter& f = layer.filters[k];
                float freq = f.to > 0 ? f.freq * std::pow(f.to / f.freq, x) : f.freq;
                filters[k].Set(f.kind, freq, f.q, rate);
            }
        }
        float freq = layer.freq;
        if (sweepRatio != 1) freq *= std::pow(sweepRatio, std::min(t / sweepTime, 1.0f));
        if (layer.vibratoDepth > 0)
            freq *= std::exp2(layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t) / 12);
        float dt = std::min(freq / rate, 0.5f);
        float s = 0;
        switch (layer.wave) {
            case SynthWave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case SynthWave::Square: {
                // Centred, so a narrow pulse carries no offset.
                s = (phase < layer.duty ? 1.0f : -1.0f) - (2 * layer.duty - 1);
                s += PolyBlep(phase, dt);
                float shifted = phase + 1 - layer.duty;
                s -= PolyBlep(shifted - std::floor(shifted), dt);
                break;
            }
            case SynthWave::Saw:
                s = 2 * phase - 1 - PolyBlep(phase, dt);
                break;
            case SynthWave::Triangle:
                s = 1 - 4 * std::abs(phase - 0.5f);
                break;
            case SynthWave::Noise:
                noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
                s = static_cast<float>(noise) / 2147483648.0f - 1;
                break;
        }
        phase += dt;
        phase -= std::floor(phase);
        for (Biquad& f : filters) s = f.Step(s);
        float level;
        if (t < hold) {
            level = EnvelopeBeforeRelease(env, t);
        } else if (env.release > 0 && t < hold + env.release) {
            float x = 1 - (t - hold) / env.release;
            level = holdLevel * x * x;
        } else {
            level = 0;
        }
        mix[(first + i) % total] += s * level * layer.gain;
    }
}

void AddEcho(const SynthDescription& d, std::vector<float>& mix) {
    const SynthEcho& e = d.echo;
    const size_t total = mix.size();
    const size_t delay = static_cast<size_t>(std::lround(e.delay * d.sampleRate));
    if (delay == 0 || total == 0 || e.mix <= 0) return;
    std::vector<float> dry = mix;
    float level = e.mix;
    for (size_t tap = delay; level > 0.002f && tap < total * 4; tap += delay, level *= e.feedback) {
        for (size_t i = 0; i < total; ++i) {
            if (d.loop) {
                mix[i] += level * dry[(i + total * 4 - tap) % total];
            } else if (i >= tap) {
                mix[i] += level * dry[i - tap];
            }
        }
        if (e.feedback <= 0) break;
    }
}

}  // namespace

float NoteFrequency(const std::string& name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw SynthError("'" + name + "' is not a note");
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    if (i >= name.size()) throw SynthError("'" + name + "' has no octave");
    char* end = nullptr;
    long octave = std::strtol(name.c_str() + i, &end, 10);
    if (*end != '\0' || octave < 0 || octave > 9) throw SynthError("'" + name + "' has no octave 0..9");
    int midi = 12 * (static_cast<int>(octave) + 1) + semitone;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

SynthDescription ReadSynthDescription(const json& j) {
    const std::string where = "synth";
    CheckKeys(j, where, {"seconds", "sampleRate", "tempo", "gain", "peak", "loop", "layers", "tracks", "echo"});
    SynthDescription d;
    d.seconds = Number(j, where, "seconds", d.seconds, 0.001f, 600);
    d.sampleRate = static_cast<int>(Number(j, where, "sampleRate", static_cast<float>(d.sampleRate), 8000, 96000));
    d.tempo = Number(j, where, "tempo", d.tempo, 1, 1000);
    d.gain = Number(j, where, "gain", d.gain, 0, 16);
    d.peak = Number(j, where, "peak", 0, 0, 1);
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) Fail(where + ".loop", "expected true or false");
        d.loop = it->get<bool>();
    }
    if (auto it = j.find("layers"); it != j.end()) {
        if (!it->is_array()) Fail(where + ".layers", "expected a list");
        for (size_t i = 0; i < it->size(); ++i)
            d.layers.push_back(ReadLayer((*it)[i], fmt::format("{}.layers[{}]", where, i)));
    }
    if (auto it = j.find("tracks"); it != j.end()) {
        if (!it->is_array()) Fail(where + ".tracks", "expected a list");
        for (size_t i = 0; i < it->size(); ++i)
            d.tracks.push_back(ReadTrack((*it)[i], fmt::format("{}.tracks[{}]", where, i)));
    }
    if (d.layers.empty() && d.tracks.empty()) Fail(where, "needs layers or tracks");
    if (auto it = j.find("echo"); it != j.end()) {
        std::string w = where + ".echo";
        CheckKeys(*it, w, {"delay", "feedback", "mix"});
        d.echo.delay = Number(*it, w, "delay", 0, 0, 10);
        d.echo.feedback = Number(*it, w, "feedback", d.echo.feedback, 0, 0.95f);
        d.echo.mix = Number(*it, w, "mix", d.echo.mix, 0, 1);
    }
    return d;
}

std::vector<float> RenderSynth(const SynthDescription& d) {
    std::vector<float> mix(static_cast<size_t>(std::lround(d.seconds * d.sampleRate)), 0.0f);
    uint32_t seed = 1;
    auto nextSeed = [&](uint32_t given) {
        seed = seed * 1664525u + 1013904223u;
        return given ? given : (seed | 1u);
    };
    for (const SynthLayer& layer : d.layers) AddLayer(layer, nextSeed(layer.seed), d, mix);

    const float beat = 60.0f / d.tempo;
    for (const SynthTrack& track : d.tracks) {
        float at = track.start;
        for (int r = 0; r < track.repeat; ++r) {
            for (const SynthNote& note : track.notes) {
                for (float freq : note.freqs) {
                    SynthLayer layer = track.voice;
                    if (layer.sweep > 0) layer.sweep *= freq / layer.freq;
                    layer.freq = freq;
                    layer.start = track.voice.start + at * beat;
                    layer.length = note.beats * beat * track.legato;
                    layer.gain *= note.gain;
                    AddLayer(layer, nextSeed(track.voice.seed ? track.voice.seed + seed : 0), d, mix);
                }
                at += note.beats;
            }
        }
    }

    AddEcho(d, mix);
    float scale = d.gain;
    if (d.peak > 0) {
        float peak = 0;
        for (float s : mix) peak = std::max(peak, std::abs(s));
        if (peak > 0) scale = d.peak / peak;
    }
    for (float& s : mix) s *= scale;
    if (!d.loop) {
        // A short fade so a tail cut by the clip's end does not click.
        size_t fade = std::min(mix.size(), static_cast<size_t>(d.sampleRate / 250));
        for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return mix;
}

}  // namespace clackrun
