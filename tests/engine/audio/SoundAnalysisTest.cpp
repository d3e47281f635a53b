#include "engine/audio/SoundAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace clackrun {
namespace {

constexpr int kRate = 8000;

std::vector<float> Sine(float hz, float seconds, float level = 0.5f) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = level * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
    return s;
}

TEST(SoundAnalysis, ToneLevelsAndColour) {
    SoundMeasure m = MeasureSound(Sine(1000, 1), kRate);
    EXPECT_NEAR(m.peak, 0.5f, 1e-3f);
    EXPECT_NEAR(m.loudness, -9.03f, 0.1f);  // mean square 0.125
    EXPECT_NEAR(m.centroid, 1000, 40);
    EXPECT_GT(m.bands[4], -1.0f);  // the 1 kHz band holds it all
    EXPECT_LT(m.bands[2], -40.0f);
    EXPECT_NEAR(m.ring, 1.0f, 0.01f);

    // A hit that dies away rings for as long as it stays above a tenth of its peak.
    std::vector<float> hit = Sine(250, 1);
    for (size_t i = 0; i < hit.size(); ++i) hit[i] *= std::exp(-static_cast<float>(i) / (0.1f * kRate));
    EXPECT_NEAR(MeasureSound(hit, kRate).ring, 0.1f * std::log(10.0f), 0.01f);

    SoundMeasure low = MeasureSound(Sine(125, 1), kRate);
    EXPECT_GT(SpectrumDistance(m, low), 15.0f);
    EXPECT_FLOAT_EQ(SpectrumDistance(m, m), 0.0f);
}

// A seamless loop reads like the rest of it; a cut mid-cycle jumps, and a hump
// that meets itself in value breaks its slope.
TEST(SoundAnalysis, LoopSeams) {
    std::vector<float> whole = Sine(100, 1);  // whole cycles
    LoopSeam good = MeasureSeam(whole);
    EXPECT_LT(good.jump, 2.0f);
    EXPECT_LT(good.bend, 2.0f);
    EXPECT_LE(good.jump, good.nearbyJump + 1e-3f);

    std::vector<float> cut = Sine(50.25f, 1);  // ends on a crest
    EXPECT_GT(MeasureSeam(cut).jump, 20.0f);

    std::vector<float> hump(kRate);
    for (size_t i = 0; i < hump.size(); ++i)
        hump[i] = 0.5f * static_cast<float>(std::sin(std::numbers::pi * static_cast<double>(i) / kRate));
    LoopSeam kink = MeasureSeam(hump);
    EXPECT_LT(kink.jump, 2.0f);
    EXPECT_GT(kink.bend, 20.0f);
    EXPECT_GT(kink.bend, kink.nearbyBend);
}

TEST(SoundAnalysis, WavHeaderAndClampedSamples) {
    std::vector<unsigned char> wav = EncodeWav(std::vector<float>{0.0f, 2.0f, -2.0f}, kRate);
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(wav[24] | wav[25] << 8, kRate);
    EXPECT_EQ(static_cast<int16_t>(wav[46] | wav[47] << 8), 32767);
    EXPECT_EQ(static_cast<int16_t>(wav[48] | wav[49] << 8), -32767);
}

}  // namespace
}  // namespace clackrun
