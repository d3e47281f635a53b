// Renders every shipped sound description and checks what a listener would
// notice: clipping, offset, clicks at the end or at a loop's seam, music too short
// to loop, and keyboard sounds that cannot be told apart.
// Set CLACKRUN_SOUND_DUMP to a folder to also get each clip as a WAV file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace clackrun {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Features {
    float peak = 0, rms = 0, dc = 0;
    float centroid = 0;  // Hz, of the first 2048 samples
    float ring = 0;      // seconds until the level stays below a tenth of the peak
};

Features Analyse(const AudioClip& clip) {
    auto s = clip.Samples();
    Features f;
    double sum = 0, sq = 0;
    for (float x : s) {
        f.peak = std::max(f.peak, std::abs(x));
        sum += x, sq += static_cast<double>(x) * x;
    }
    f.dc = static_cast<float>(sum / s.size());
    f.rms = static_cast<float>(std::sqrt(sq / s.size()));
    size_t last = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::abs(s[i]) > f.peak / 10) last = i;
    f.ring = static_cast<float>(last) / clip.SampleRate();

    const size_t n = std::min<size_t>(2048, s.size());
    double weighted = 0, total = 0;
    for (size_t k = 1; k < n / 2; ++k) {
        std::complex<double> bin = 0;
        for (size_t i = 0; i < n; ++i)
            bin += static_cast<double>(s[i]) * std::polar(1.0, -2 * std::numbers::pi * k * i / n);
        double mag = std::abs(bin);
        weighted += mag * k * clip.SampleRate() / n;
        total += mag;
    }
    f.centroid = static_cast<float>(weighted / total);
    return f;
}

void WriteWav(const fs::path& path, const AudioClip& clip) {
    std::vector<int16_t> pcm = clip.ToPcm16();
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
    u32(static_cast<uint32_t>(clip.SampleRate())), u32(static_cast<uint32_t>(clip.SampleRate() * 2)), u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

TEST(SoundContent, EveryDescriptionRendersCleanly) {
    const fs::path folder = fs::path(CLACKRUN_SOURCE_DIR) / "content" / "sounds";
    const char* dump = std::getenv("CLACKRUN_SOUND_DUMP");
    std::map<std::string, Features> keys;
    int clips = 0, music = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        json asset = json::parse(in);
        if (asset.at("type") == "AudioMixer") {
            auto mixer = AudioMixer::FromJson(asset);
            float db = 1;
            EXPECT_TRUE(mixer->GetFloat("MasterVolume", db) && db == 0);
            continue;
        }
        ASSERT_EQ(asset.at("type"), "AudioClip");
        std::string name = asset.at("name");
        EXPECT_EQ(entry.path().stem(), name);
        auto clip = AudioClip::Synthesize(name, ReadSynthDescription(asset.at("synth")));
        ++clips;
        Features f = Analyse(*clip);
        if (dump) {
            WriteWav(fs::path(dump) / (name + ".wav"), *clip);
            std::printf("%-16s %6.2f s  peak %.2f  rms %.3f  dc %+.4f  centroid %5.0f Hz  ring %.3f s\n", name.c_str(),
                        clip->Length(), f.peak, f.rms, f.dc, f.centroid, f.ring);
        }
        EXPECT_GT(f.peak, 0.3f);
        EXPECT_LE(f.peak, 0.9f);
        EXPECT_LT(std::abs(f.dc), 0.01f);

        auto s = clip->Samples();
        float steepest = 0;
        for (size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
        if (clip->MadeToLoop()) {
            ++music;
            EXPECT_GE(clip->Length(), 30);
            EXPECT_LE(std::abs(s.front() - s.back()), steepest);  // the seam is no steeper than the music
        } else {
            // The sound has died away before the clip ends: no tail is cut off.
            size_t tail = std::min(s.size(), static_cast<size_t>(clip->SampleRate() / 50));
            float end = 0;
            for (size_t i = s.size() - tail; i < s.size(); ++i) end = std::max(end, std::abs(s[i]));
            EXPECT_LT(end, 0.03f * f.peak) << "in the last 20 ms";
        }
        if (name.starts_with("key_")) keys[name] = f;
    }
    EXPECT_GE(clips, 20);
    EXPECT_EQ(music, 3);

    // Told apart blind: every pair differs clearly in brightness or in length.
    ASSERT_EQ(keys.size(), 8u);
    for (auto a = keys.begin(); a != keys.end(); ++a) {
        EXPECT_LT(a->second.ring, 0.35f) << a->first;  // a key press is short
        for (auto b = std::next(a); b != keys.end(); ++b) {
            float bright =
                std::max(a->second.centroid, b->second.centroid) / std::min(a->second.centroid, b->second.centroid);
            float longer = std::max(a->second.ring, b->second.ring) / std::min(a->second.ring, b->second.ring);
            EXPECT_TRUE(bright > 1.25f || longer > 1.4f) << a->first << " and " << b->first << " sound alike";
        }
    }
}

}  // namespace
}  // namespace clackrun
