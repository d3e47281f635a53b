/*
 * Turns a JSON description of a sound into samples. ReadSynthDescription fills the records through
 * their registered field lists, then refuses values that CheckSynthDescription finds out of range.
 * RenderSynth adds each layer, and each track note recast as a layer, into one shared mix through
 * AddLayer; echo, level and end fade follow in that order. Rendering does not repeat the range
 * checks, so a description built by hand should go through CheckSynthDescription first. Bad notes
 * and bad JSON fields are reported as SynthError.
 */
#include "SynthDescription.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace clackrun {
namespace {

using nlohmann::json;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Does not return, which is why cases in ReadValue can end with it and not fall through.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw SynthError(where + ": " + what);
}

// Fills a described record from JSON by its field list, so the text takes the
// same shape whether this reads it or the content loader does.
void ReadValue(const json& j, const ValueType& type, void* field, const std::string& where);

// Keys absent from the JSON leave their fields as they were, so defaults hold; an unknown key is
// an error, so a misspelt one is not silently ignored. The place grows on the way down, as in
// synth.layers[2].envelope.attack.
void ReadRecord(const json& j, const TypeInfo& info, void* self, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an object");
    for (const auto& [key, value] : j.items()) {
        const FieldInfo* field = info.FindField(key);
        if (!field) Fail(where, "unknown key '" + key + "'");
        std::string place = where;
        place.append(".").append(key);
        ReadValue(value, *field->type, field->In(self), place);
    }
}

void ReadValue(const json& j, const ValueType& type, void* field, const std::string& where) {
    switch (type.Kind()) {
        case ValueKind::Bool:
            if (!j.is_boolean()) Fail(where, "expected true or false");
            *static_cast<bool*>(field) = j.get<bool>();
            return;
        case ValueKind::Int32:
            // A number written with a decimal point is refused even if whole: 3 passes, 3.0 does
            // not. Float fields take both.
            if (!j.is_number_integer()) Fail(where, "expected a whole number");
            *static_cast<int32_t*>(field) = j.get<int32_t>();
            return;
        case ValueKind::Float:
            if (!j.is_number()) Fail(where, "expected a number");
            *static_cast<float*>(field) = j.get<float>();
            return;
        case ValueKind::String:
            if (!j.is_string()) Fail(where, "expected a text");
            *static_cast<std::string*>(field) = j.get<std::string>();
            return;
        case ValueKind::Enum: {
            const auto& e = static_cast<const EnumValueType&>(type);
            if (j.is_string()) {
                for (const auto& [name, value] : e.Names()) {
                    if (name == j.get<std::string>()) {
                        e.Set(field, value);
                        return;
                    }
                }
            }
            // Reached for an unknown name and for a value that is not text; both get the list of
            // accepted names.
            std::string names;
            for (const auto& [name, value] : e.Names()) names += (names.empty() ? "" : ", ") + name;
            Fail(where, "expected one of " + names);
        }
        case ValueKind::List: {
            const auto& list = static_cast<const ListValueType&>(type);
            if (!j.is_array()) Fail(where, "expected a list");
            // Sized once before the loop, so no element moves while the ones after it are read.
            list.Resize(field, j.size());
            for (size_t i = 0; i < j.size(); ++i)
                ReadValue(j[i], list.Element(), list.At(field, i), fmt::format("{}[{}]", where, i));
            return;
        }
        case ValueKind::Record:
            ReadRecord(j, static_cast<const RecordValueType&>(type).Info(), field, where);
            return;
        default:
            Fail(where, "cannot be read here");
    }
}

// Collects problems instead of throwing, so one pass can report them all. It holds a reference to
// the caller's list, which must outlive it.
class Checker {
public:
    explicit Checker(std::vector<std::string>& problems) : problems_(problems) {}
    void Range(const std::string& where, float v, float low, float high) {
        // Written as a negated test so that NaN, which fails both comparisons, is reported too.
        if (!(v >= low && v <= high)) problems_.push_back(fmt::format("{}: {} is outside {}..{}", where, v, low, high));
    }
    // 0 means the corner is not set and passes; a negative one is still reported.
    void Corner(const std::string& where, float v) {
        if (v != 0) Range(where, v, 10, 24000);
    }
    void Problem(std::string text) { problems_.push_back(std::move(text)); }

    void Layer(const SynthLayer& l, const std::string& where) {
        // A note takes the place of freq, as it does in AddLayer, so freq is checked only when
        // there is no note.
        if (!l.note.empty()) {
            try {
                NoteFrequency(l.note);
            } catch (const SynthError& e) {
                Problem(where + ".note: " + e.what());
            }
        } else {
            Range(where + ".freq", l.freq, 1, 24000);
        }
        if (l.sweep != 0) Range(where + ".sweep", l.sweep, 1, 24000);
        Range(where + ".sweepTime", l.sweepTime, 0, 600);
        Range(where + ".duty", l.duty, 0.01f, 0.99f);
        Range(where + ".vibrato.rate", l.vibrato.rate, 0, 100);
        Range(where + ".vibrato.depth", l.vibrato.depth, 0, 12);
        Range(where + ".gain", l.gain, 0, 16);
        Range(where + ".start", l.start, 0, 600);
        Range(where + ".length", l.length, 0, 600);
        if (l.seed < 0) Problem(where + ".seed: must not be negative");
        const SynthEnvelope& e = l.envelope;
        Range(where + ".envelope.attack", e.attack, 0, 60);
        Range(where + ".envelope.decay", e.decay, 0, 60);
        Range(where + ".envelope.sustain", e.sustain, 0, 1);
        Range(where + ".envelope.release", e.release, 0, 60);
        Filter(l.filter, where + ".filter");
        for (size_t i = 0; i < l.filters.size(); ++i) {
            Filter(l.filters[i], fmt::format("{}.filters[{}]", where, i));
            const SynthFilter& f = l.filters[i];
            // The layer's own filter may be left empty, but an entry in the list must set at least
            // one corner.
            if (f.highpass <= 0 && f.lowpass <= 0 && f.bandpass <= 0)
                Problem(fmt::format("{}.filters[{}]: sets no highpass, lowpass or bandpass", where, i));
        }
    }
    void Filter(const SynthFilter& f, const std::string& where) {
        Corner(where + ".highpass", f.highpass);
        Corner(where + ".lowpass", f.lowpass);
        Corner(where + ".bandpass", f.bandpass);
        Corner(where + ".to", f.to);
        Range(where + ".q", f.q, 0.1f, 30);
    }

private:
    std::vector<std::string>& problems_;
};

enum class FilterKind { LowPass, HighPass, BandPass };

// One filter stage of a layer, its corner gliding by `ratio` over the note.
struct Stage {
    FilterKind kind;
    float freq;   // Hz
    float ratio;  // end corner over start corner
    float q;
};

// Flattens the layer's filters into the order in which AddLayer runs them, one after another: its
// own filter, then the list, and within each highpass, lowpass, bandpass.
std::vector<Stage> StagesOf(const SynthLayer& layer) {
    std::vector<Stage> stages;
    auto add = [&](const SynthFilter& f) {
        float first = f.highpass > 0 ? f.highpass : f.lowpass > 0 ? f.lowpass : f.bandpass;
        // The glide is set by the first corner present and shared by the rest of that filter:
        // highpass 200, lowpass 2000 and to 400 give ratio 2, so the lowpass ends at 4000.
        float ratio = f.to > 0 && first > 0 ? f.to / first : 1;
        if (f.highpass > 0) stages.push_back({FilterKind::HighPass, f.highpass, ratio, f.q});
        if (f.lowpass > 0) stages.push_back({FilterKind::LowPass, f.lowpass, ratio, f.q});
        if (f.bandpass > 0) stages.push_back({FilterKind::BandPass, f.bandpass, ratio, f.q});
    };
    add(layer.filter);
    for (const SynthFilter& f : layer.filters) add(f);
    return stages;
}

// RBJ biquad, direct form I.
class Biquad {
public:
    // Replaces the coefficients but not the past samples, so a corner can glide during a note
    // without restarting the filter. q must be above 0, as it divides.
    void Set(FilterKind kind, float freq, float q, float rate) {
        // Stays below half the sample rate, so the sine below is positive and the filter stable.
        // At 48000 Hz the highest corner is 21600.
        freq = std::clamp(freq, 10.0f, 0.45f * rate);
        float w = kTwoPi * freq / rate;
        float cw = std::cos(w);
        float alpha = std::sin(w) / (2 * q);
        float a0 = 1 + alpha;
        float b0 = 0, b1 = 0, b2 = 0;
        switch (kind) {
            case FilterKind::LowPass:
                b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
                break;
            case FilterKind::HighPass:
                b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
                break;
            case FilterKind::BandPass:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
        a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
    }
    float Step(float x) {
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older sample must be moved before the newer one is overwritten.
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

// Level while the note is held. An attack or decay of 0 skips its branch, so neither is ever a
// divisor of 0. The decay is cubic, quick at first: with sustain 0.2 it is at 0.2 + 0.8 x 0.125 =
// 0.3 halfway through.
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
    // With no length set, the layer is held to the clip's end; one that starts beyond the end gets
    // 0, not a negative time.
    const float hold = layer.length > 0 ? layer.length : std::max(0.0f, d.seconds - layer.start);
    const SynthEnvelope& env = layer.envelope;
    float audible = hold + env.release;
    if (env.sustain <= 0) audible = std::min(audible, env.attack + env.decay);
    size_t count = static_cast<size_t>(std::ceil(audible * rate));
    const size_t first = static_cast<size_t>(std::lround(layer.start * rate));
    // Without a loop the layer is cut at the clip's end. The test on first also keeps the unsigned
    // subtraction from wrapping round.
    if (!d.loop) count = first < total ? std::min(count, total - first) : 0;
    count = std::min(count, total * 4);  // a tail longer than four loops is inaudible by then
    if (count == 0) return;

    // The release falls from this level, so a note let go during its attack does not jump up to
    // the sustain level first.
    const float holdLevel = EnvelopeBeforeRelease(env, hold);
    // The floor of 1 ms avoids dividing by 0 when the hold is empty.
    const float sweepTime = layer.sweepTime > 0 ? layer.sweepTime : std::max(hold, 1e-3f);
    const float baseFreq = layer.note.empty() ? layer.freq : NoteFrequency(layer.note);
    const float sweepRatio = layer.sweep > 0 ? layer.sweep / baseFreq : 1;
    const std::vector<Stage> stages = StagesOf(layer);
    std::vector<Biquad> filters(stages.size());
    // This generator would stay at 0 for good if it started there, so a zero seed is replaced.
    uint32_t noise = seed ? seed : 0x9e3779b9u;
    float phase = 0;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / rate;
        // Coefficients are worked out every 16 samples, a third of a millisecond at 48000 Hz, to
        // save trigonometry. They are also set at i = 0, before any filter runs. The glide follows
        // the hold and stays at its end value during the release.
        if (i % 16 == 0) {
            float x = std::min(t / std::max(hold, 1e-3f), 1.0f);
            for (size_t k = 0; k < filters.size(); ++k) {
                const Stage& f = stages[k];
                float freq = f.ratio != 1 ? f.freq * std::pow(f.ratio, x) : f.freq;
                filters[k].Set(f.kind, freq, f.q, rate);
            }
        }
        float freq = baseFreq;
        // The sweep is even in pitch, not in Hz: from 400 to 100 the ratio is 0.25, and halfway
        // the frequency is 200. After sweepTime it stays at the end.
        if (sweepRatio != 1) freq *= std::pow(sweepRatio, std::min(t / sweepTime, 1.0f));
        // Depth counts semitones either way, so 12 swings between half and double the frequency.
        if (layer.vibrato.depth > 0)
            freq *= std::exp2(layer.vibrato.depth * std::sin(kTwoPi * layer.vibrato.rate * t) / 12);
        // At most half a cycle per sample, the highest frequency the sample rate can carry.
        float dt = std::min(freq / rate, 0.5f);
        float s = 0;
        switch (layer.wave) {
            case SynthWave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case SynthWave::Square: {
                // Centred, so a narrow pulse carries no offset.
                s = (phase < layer.duty ? 1.0f : -1.0f) - (2 * layer.duty - 1);
                // The first correction is for the rising edge at phase 0. With duty 0.25 the
                // centred levels are 1.5 and -0.5, which average to 0 over a cycle.
                s += PolyBlep(phase, dt);
                // Phase counted from the falling edge at duty, wrapped to 0..1 so that PolyBlep
                // sees that edge at 0.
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
        // Phase is summed step by step rather than computed from t, so it stays continuous while
        // sweep or vibrato changes the frequency.
        phase += dt;
        phase -= std::floor(phase);
        // Filtering comes before the envelope, so the envelope also fades whatever the filters are
        // still ringing.
        for (Biquad& f : filters) s = f.Step(s);
        float level;
        if (t < hold) {
            level = EnvelopeBeforeRelease(env, t);
        } else if (env.release > 0 && t < hold + env.release) {
            float x = 1 - (t - hold) / env.release;
            // Squared fall: from a level of 0.8, halfway through the release it is at 0.8 x 0.25 =
            // 0.2.
            level = holdLevel * x * x;
        } else {
            level = 0;
        }
        // With a loop the index wraps, so a tail running past the end sounds at the clip's start;
        // without one, count has already kept it inside.
        mix[(first + i) % total] += s * level * layer.gain;
    }
}

void AddEcho(const SynthDescription& d, std::vector<float>& mix) {
    const SynthEcho& e = d.echo;
    const size_t total = mix.size();
    const size_t delay = static_cast<size_t>(std::lround(e.delay * static_cast<float>(d.sampleRate)));
    if (delay == 0 || total == 0 || e.mix <= 0) return;
    // Taps read this copy, not the mix, or each would echo the taps before it as well.
    std::vector<float> dry = mix;
    float level = e.mix;
    // Mix 0.4 and feedback 0.5 give taps at 0.4, 0.2, 0.1 and so on until one is at or below
    // 0.002. The limit of four clip lengths also keeps the index in the loop branch from going
    // below 0.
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

// Reads a capital letter A to G, an optional # or b, and an octave 0 to 9, and throws SynthError
// on other names. A4 gives 12 x 5 + 9 = 69, which is 440 Hz; C4 gives 60, about 261.6 Hz. A flat
// may cross the octave: Cb4 gives 59, the same as B3.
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

// The names here, as in the other Describe methods below, are the JSON keys ReadRecord looks up;
// renaming one makes descriptions that use the old key fail.
void SynthFilter::Describe(Type<SynthFilter>& type) {
    type.Field("highpass", &SynthFilter::highpass)
        .Field("lowpass", &SynthFilter::lowpass)
        .Field("bandpass", &SynthFilter::bandpass)
        .Field("to", &SynthFilter::to)
        .Field("q", &SynthFilter::q);
}

void SynthEnvelope::Describe(Type<SynthEnvelope>& type) {
    type.Field("attack", &SynthEnvelope::attack)
        .Field("decay", &SynthEnvelope::decay)
        .Field("sustain", &SynthEnvelope::sustain)
        .Field("release", &SynthEnvelope::release);
}

void SynthVibrato::Describe(Type<SynthVibrato>& type) {
    type.Field("rate", &SynthVibrato::rate).Field("depth", &SynthVibrato::depth);
}

void SynthLayer::Describe(Type<SynthLayer>& type) {
    type.Field("wave", &SynthLayer::wave)
        .Field("freq", &SynthLayer::freq)
        .Field("note", &SynthLayer::note)
        .Field("sweep", &SynthLayer::sweep)
        .Field("sweepTime", &SynthLayer::sweepTime)
        .Field("duty", &SynthLayer::duty)
        .Field("vibrato", &SynthLayer::vibrato)
        .Field("gain", &SynthLayer::gain)
        .Field("start", &SynthLayer::start)
        .Field("length", &SynthLayer::length)
        .Field("seed", &SynthLayer::seed)
        .Field("envelope", &SynthLayer::envelope)
        .Field("filter", &SynthLayer::filter)
        .Field("filters", &SynthLayer::filters);
}

void SynthTrack::Describe(Type<SynthTrack>& type) {
    type.Field("voice", &SynthTrack::voice)
        .Field("notes", &SynthTrack::notes)
        .Field("start", &SynthTrack::start)
        .Field("repeat", &SynthTrack::repeat)
        .Field("legato", &SynthTrack::legato)
        .Field("gain", &SynthTrack::gain);
}

void SynthEcho::Describe(Type<SynthEcho>& type) {
    type.Field("delay", &SynthEcho::delay).Field("feedback", &SynthEcho::feedback).Field("mix", &SynthEcho::mix);
}

void SynthDescription::Describe(Type<SynthDescription>& type) {
    type.Field("seconds", &SynthDescription::seconds)
        .Field("sampleRate", &SynthDescription::sampleRate)
        .Field("tempo", &SynthDescription::tempo)
        .Field("gain", &SynthDescription::gain)
        .Field("peak", &SynthDescription::peak)
        .Field("loop", &SynthDescription::loop)
        .Field("layers", &SynthDescription::layers)
        .Field("tracks", &SynthDescription::tracks)
        .Field("echo", &SynthDescription::echo);
}

// These names are the accepted texts for a layer's wave, matched exactly, including case.
void RegisterSynthTypes(TypeRegistry& types) {
    types.AddEnum<SynthWave>("SynthWave", {{"sine", SynthWave::Sine},
                                           {"square", SynthWave::Square},
                                           {"saw", SynthWave::Saw},
                                           {"triangle", SynthWave::Triangle},
                                           {"noise", SynthWave::Noise}});
}

// Words are split at spaces; each is a pitch, with an optional slash and length in beats. In
// "C4+E4/2 -/0.5" a chord of two notes lasts 2 beats, then a rest lasts 0.5 and has no
// frequencies. Empty text gives no notes.
std::vector<SynthNote> ParseNotes(const std::string& text) {
    std::vector<SynthNote> notes;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        SynthNote note;
        std::string pitch = word;
        if (size_t slash = word.find('/'); slash != std::string::npos) {
            pitch = word.substr(0, slash);
            std::string beats = word.substr(slash + 1);
            char* end = nullptr;
            note.beats = std::strtof(beats.c_str(), &end);
            // Trailing characters, zero, negative values and NaN are all refused.
            if (beats.empty() || *end != '\0' || !(note.beats > 0 && note.beats <= 1024))
                throw SynthError("bad beats in '" + word + "'");
        }
        if (pitch != "-") {
            size_t from = 0;
            // Runs once more after the last plus, so "C4+" passes an empty name to NoteFrequency,
            // which throws.
            while (true) {
                size_t plus = pitch.find('+', from);
                note.freqs.push_back(
                    NoteFrequency(pitch.substr(from, plus == std::string::npos ? std::string::npos : plus - from)));
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        notes.push_back(std::move(note));
    }
    return notes;
}

// Adds to the list without clearing it and does not throw, so a caller can gather every problem at
// once.
void CheckSynthDescription(const SynthDescription& d, std::vector<std::string>& problems) {
    Checker check(problems);
    const std::string where = "synth";
    check.Range(where + ".seconds", d.seconds, 0.001f, 600);
    check.Range(where + ".sampleRate", static_cast<float>(d.sampleRate), 8000, 96000);
    check.Range(where + ".tempo", d.tempo, 1, 1000);
    check.Range(where + ".gain", d.gain, 0, 16);
    check.Range(where + ".peak", d.peak, 0, 1);
    if (d.layers.empty() && d.tracks.empty()) check.Problem(where + ": needs layers or tracks");
    for (size_t i = 0; i < d.layers.size(); ++i) check.Layer(d.layers[i], fmt::format("{}.layers[{}]", where, i));
    for (size_t i = 0; i < d.tracks.size(); ++i) {
        const SynthTrack& t = d.tracks[i];
        std::string w = fmt::format("{}.tracks[{}]", where, i);
        check.Layer(t.voice, w + ".voice");
        try {
            // Parsed just for its errors; RenderSynth parses the text again.
            ParseNotes(t.notes);
        } catch (const SynthError& e) {
            check.Problem(w + ".notes: " + e.what());
        }
        check.Range(w + ".start", t.start, 0, 4096);
        check.Range(w + ".repeat", static_cast<float>(t.repeat), 1, 256);
        check.Range(w + ".legato", t.legato, 0.01f, 4);
        check.Range(w + ".gain", t.gain, 0, 16);
    }
    check.Range(where + ".echo.delay", d.echo.delay, 0, 10);
    // Staying below 1 makes each echo weaker than the one before.
    check.Range(where + ".echo.feedback", d.echo.feedback, 0, 0.95f);
    check.Range(where + ".echo.mix", d.echo.mix, 0, 1);
}

SynthDescription ReadSynthDescription(const json& j) {
    // Wave names must be registered before a layer is read, or no wave would match. This covers
    // callers that have not run RegisterSynthTypes.
    if (EnumSlot<SynthWave>::names.empty()) RegisterSynthTypes(TypeRegistry::Global());
    SynthDescription d;
    ReadRecord(j, static_cast<const RecordValueType*>(ValueTypeOf<SynthDescription>())->Info(), &d, "synth");
    std::vector<std::string> problems;
    CheckSynthDescription(d, problems);
    // Of all the problems found, the message carries the first.
    if (!problems.empty()) throw SynthError(problems.front());
    return d;
}

std::vector<float> RenderSynth(const SynthDescription& d) {
    std::vector<float> mix(static_cast<size_t>(std::lround(d.seconds * static_cast<float>(d.sampleRate))), 0.0f);
    uint32_t seed = 1;
    // Advances on each call even when a seed is given, so setting a seed on one layer leaves the
    // seeds of the others as they were. Starting from 1 each time, the same description renders
    // the same noise; the low bit keeps generated seeds from being 0.
    auto nextSeed = [&](uint32_t given) {
        seed = seed * 1664525u + 1013904223u;
        return given ? given : (seed | 1u);
    };
    for (const SynthLayer& layer : d.layers) AddLayer(layer, nextSeed(static_cast<uint32_t>(layer.seed)), d, mix);

    // Seconds per beat: tempo 120 gives 0.5.
    const float beat = 60.0f / d.tempo;
    for (const SynthTrack& track : d.tracks) {
        const std::vector<SynthNote> notes = ParseNotes(track.notes);
        // Counted in beats and carried on through the repeats, so each one follows the last. Rests
        // add no layer but still move it forward.
        float at = track.start;
        for (int r = 0; r < track.repeat; ++r) {
            for (const SynthNote& note : notes) {
                for (float freq : note.freqs) {
                    SynthLayer layer = track.voice;
                    const float voiceFreq = layer.note.empty() ? layer.freq : NoteFrequency(layer.note);
                    // Keeps the sweep's interval when the note differs from the voice's pitch: a
                    // voice at 440 sweeping to 220, played at 880, sweeps to 440.
                    if (layer.sweep > 0) layer.sweep *= freq / voiceFreq;
                    layer.freq = freq;
                    // AddLayer prefers a note name to freq, so a name left here would play each
                    // note at the voice's own pitch.
                    layer.note.clear();
                    layer.start = track.voice.start + at * beat;
                    // Takes the place of the voice's own length: one beat at tempo 120 with legato
                    // 0.5 holds for 0.25 seconds.
                    layer.length = note.beats * beat * track.legato;
                    layer.gain *= track.gain;
                    // A seeded voice still gets a different seed for each note, because the
                    // running value is added to its own.
                    AddLayer(layer, nextSeed(track.voice.seed ? static_cast<uint32_t>(track.voice.seed) + seed : 0), d,
                             mix);
                }
                at += note.beats;
            }
        }
    }

    // Comes before the scaling, so the peak measured below includes the echoes.
    AddEcho(d, mix);
    float scale = d.gain;
    if (d.peak > 0) {
        float peak = 0;
        for (float s : mix) peak = std::max(peak, std::abs(s));
        // A peak above 0 overrides gain: a loudest sample of 2 with peak 0.8 scales all by 0.4. A
        // silent mix has nothing to divide by and keeps gain.
        if (peak > 0) scale = d.peak / peak;
    }
    for (float& s : mix) s *= scale;
    if (!d.loop) {
        // A short fade so a tail cut by the clip's end does not click.
        size_t fade = std::min(mix.size(), static_cast<size_t>(d.sampleRate / 250));
        // Counts back from the end, so the very last sample is multiplied by 0. The fade lasts 4
        // ms, 192 samples at 48000 Hz. Loops skip it, as it would leave a dip at the seam.
        for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return mix;
}

}  // namespace clackrun
