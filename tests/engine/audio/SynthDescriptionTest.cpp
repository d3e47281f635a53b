/*
 * Parses short JSON descriptions of sounds, renders them to float samples and judges the result by
 * measuring it, not by comparing it with stored audio. Render joins parsing and synthesis, while
 * Peak and Pitch reduce a stretch of samples to one number that a test can put a bound on. Tests
 * that look at a window of time fix the sample rate, so that seconds turn into known sample
 * indices. The error test stops at parsing, and the last test carries samples through an AudioClip
 * and 16-bit PCM.
 */
#include "engine/audio/SynthDescription.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace clackrun {
namespace {

using nlohmann::json;

std::vector<float> Render(const char* text) {
    return RenderSynth(ReadSynthDescription(json::parse(text)));
}

// The end is clipped to the span, so the defaults cover the whole sound. An empty window, or one
// past the end, yields 0, so a less-than check means something only if its window lies inside the
// sound.
float Peak(std::span<const float> s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

// Upward zero crossings a second: the pitch of a plain tone.
float Pitch(std::span<const float> s, size_t from, size_t to, int rate) {
    int crossings = 0;
    // Each step also reads the sample before it, so the loop begins one past the start. Here the
    // end is not clipped and must not exceed the span.
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    // With 200 crossings in 4000 samples at 8000 Hz this gives 400. One crossing more or less
    // moves that result by 2 Hz, so short windows need wider tolerances.
    return static_cast<float>(crossings) * rate / static_cast<float>(to - from);
}

TEST(SynthDescription, BadDescriptionsNameThePlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    // The place is matched as a substring of the message. Indices count from zero: the third case
    // puts an acceptable empty layer first, so the error must point at layers[1].
    const Case cases[] = {
        {R"({"layers": [{"wave": "sine"}], "colour": 1})", "synth: unknown key 'colour'"},
        {R"({"layers": [{"wave": "buzz"}]})", "synth.layers[0].wave"},
        {R"({"layers": [{}, {"filters": [{"q": 2}]}]})", "synth.layers[1].filters[0]: sets no"},
        {R"({"layers": [{"freq": "loud"}]})", "synth.layers[0].freq: expected a number"},
        {R"({"layers": [{"note": "Q4"}]})", "synth.layers[0].note"},
        {R"({"layers": [{"envelope": {"attack": -1}}]})", "synth.layers[0].envelope.attack"},
        {R"({"tracks": [{"notes": "C4/1 H4/1"}]})", "synth.tracks[0].notes"},
        {R"({"tracks": [{"notes": "C4/x"}]})", "bad beats in 'C4/x'"},
        {R"({"seconds": 1})", "needs layers or tracks"},
    };
    for (const Case& c : cases) {
        try {
            ReadSynthDescription(json::parse(c.text));
            // Reached only when the reader returns without throwing.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const SynthError& e) {
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
    }
}

TEST(SynthDescription, NotesAreEqualTempered) {
    // The expected values follow from A4 by semitones: C4 is nine below, 440 * 2^(-9/12) = 261.63,
    // and C#5 is four above, 440 * 2^(4/12) = 554.37. A letter without an octave is refused.
    EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440);
    EXPECT_NEAR(NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(NoteFrequency("C#5"), 554.37f, 0.01f);
    EXPECT_FLOAT_EQ(NoteFrequency("Eb3"), NoteFrequency("D#3"));
    EXPECT_THROW(NoteFrequency("A"), SynthError);
}

TEST(SynthDescription, ToneHasItsPitchLengthAndLevel) {
    auto s = Render(R"({"seconds": 0.5, "sampleRate": 8000, "layers": [
        {"wave": "sine", "freq": 400, "gain": 0.5, "envelope": {"attack": 0.01, "decay": 0, "sustain": 1}}]})");
    // Stops the test on a wrong length, because Pitch below reads up to index 4000 unchecked.
    ASSERT_EQ(s.size(), 4000u);
    EXPECT_NEAR(Pitch(s, 0, 4000, 8000), 400, 4);
    EXPECT_NEAR(Peak(s), 0.5f, 0.01f);
    EXPECT_LT(std::abs(s.back()), 1e-3f);  // faded at the end, no click
}

TEST(SynthDescription, SweepGlidesAndEnvelopeDecays) {
    auto s = Render(R"({"seconds": 0.4, "sampleRate": 16000, "layers": [
        {"wave": "triangle", "freq": 800, "sweep": 200, "envelope": {"attack": 0, "decay": 0.4}}]})");
    EXPECT_GT(Pitch(s, 0, 1600, 16000), 600);
    // The window is the last quarter of the sound. A straight-line glide from 800 to 200 Hz would
    // average 275 Hz there, so the limit of 260 asks for a fall that is steeper at first.
    EXPECT_LT(Pitch(s, 4800, 6400, 16000), 260);
    EXPECT_GT(Peak(s, 0, 800), 4 * Peak(s, 4800, 6400));
}

TEST(SynthDescription, LowPassDarkensNoise) {
    // Divides the energy of the steps between neighbouring samples by the energy of the samples.
    // Loudness cancels out, so a filter that merely made the noise quieter would not lower the
    // ratio.
    auto energyOfChange = [](const std::vector<float>& s) {
        double e = 0, d = 0;
        for (size_t i = 1; i < s.size(); ++i) e += s[i] * s[i], d += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        return d / e;  // high for bright sounds
    };
    const char* bright = R"({"seconds": 0.2, "layers": [{"wave": "noise", "envelope": {"sustain": 1}}]})";
    const char* dark = R"({"seconds": 0.2, "layers": [{"wave": "noise", "envelope": {"sustain": 1},
        "filter": {"lowpass": 500}}]})";
    EXPECT_GT(energyOfChange(Render(bright)), 20 * energyOfChange(Render(dark)));
}

TEST(SynthDescription, TracksPlaceNotesOnTheBeat) {
    // 120 beats a minute: C5 for 0.5 s, a rest, then a chord at 1 s.
    auto s = Render(R"({"seconds": 1.5, "sampleRate": 8000, "tempo": 120, "tracks": [
        {"voice": {"wave": "sine", "envelope": {"attack": 0.005, "decay": 0, "sustain": 1, "release": 0.01}},
         "notes": "C5/1 -/1 C4+G4/1"}]})");
    // A beat lasts 60 / 120 = 0.5 s, or 4000 samples. The windows keep clear of the beat edges at
    // 4000 and 8000, where attack and release would blur the measurement.
    EXPECT_NEAR(Pitch(s, 400, 3600, 8000), NoteFrequency("C5"), 15);
    EXPECT_LT(Peak(s, 4400, 7900), 1e-6f);
    EXPECT_GT(Peak(s, 8100, 11900), 1.2f);  // two voices add
}

TEST(SynthDescription, LoopTailsWrapToTheStart) {
    // A note starting near the end rings on into the loop's start.
    const char* text = R"({"seconds": 0.5, "sampleRate": 8000, "loop": %s, "layers": [
        {"wave": "sine", "freq": 300, "start": 0.45, "length": 0.1, "envelope": {"attack": 0, "sustain": 1}}]})";
    // The text serves as a format string, so the two renders differ in the loop flag alone.
    char buf[512];
    std::snprintf(buf, sizeof buf, text, "true");
    auto looped = Render(buf);
    std::snprintf(buf, sizeof buf, text, "false");
    auto once = Render(buf);
    // The note covers samples 3600 to 4400 of a 4000-sample sound. Its last 400 samples wrap to
    // the front when looping, and the window of 300 lies within them.
    EXPECT_GT(Peak(looped, 0, 300), 0.9f);
    EXPECT_LT(Peak(once, 0, 300), 1e-6f);
}

TEST(SynthDescription, EchoRepeatsAndPeakNormalises) {
    auto s = Render(R"({"seconds": 0.6, "sampleRate": 8000, "peak": 0.8,
        "echo": {"delay": 0.2, "feedback": 0.5, "mix": 0.5},
        "layers": [{"wave": "sine", "freq": 500, "length": 0.05, "envelope": {"attack": 0, "decay": 0, "sustain": 1,
                    "release": 0.001}}]})");
    EXPECT_NEAR(Peak(s), 0.8f, 1e-4f);
    // The tone lasts 400 samples and the delay is 0.2 s, or 1600 samples, so the repeats begin at
    // 1600 and 3200. Ratios are compared because normalising scales all three alike: the mix
    // halves the first repeat and the feedback halves the next again.
    float first = Peak(s, 0, 400), second = Peak(s, 1600, 2000), third = Peak(s, 3200, 3600);
    EXPECT_NEAR(second / first, 0.5f, 0.02f);
    EXPECT_NEAR(third / first, 0.25f, 0.02f);
    EXPECT_LT(Peak(s, 600, 1500), 1e-6f);
}

TEST(AudioClip, SynthesizedClipKnowsItsLengthAndRoundTrips16Bit) {
    auto clip = AudioClip::Synthesize(
        "pop", ReadSynthDescription(json::parse(R"({"seconds": 0.25, "sampleRate": 22050, "loop": true,
            "layers": [{"wave": "square", "freq": 220, "gain": 0.5}]})")));
    EXPECT_EQ(clip->Name(), "pop");
    // 0.25 s is 5512.5 samples at this rate, so the length can be off by part of a sample.
    EXPECT_NEAR(clip->Length(), 0.25, 1.0 / 22050);
    EXPECT_TRUE(clip->MadeToLoop());
    auto back = AudioClip::FromPcm16("pop16", 22050, clip->ToPcm16());
    // A 16-bit step is about 3e-5, so the tolerance leaves room for roughly three steps of
    // rounding.
    for (size_t i = 0; i < clip->Frames(); i += 97) EXPECT_NEAR(back->Samples()[i], clip->Samples()[i], 1e-4f);
}

}  // namespace
}  // namespace clackrun
