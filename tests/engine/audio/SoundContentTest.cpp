// Renders every shipped sound description and checks what a listener would
// notice: clipping, offset, tails cut off, levels that jump between sounds of
// one kind, a mix that reaches full scale, loops that click at the seam or fall
// out of time, and keyboard sounds that cannot be told apart.
// clackrun-soundcheck prints the same measures as a table.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundAnalysis.h"

namespace clackrun {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

enum class Kind { Key, Ui, Reward, Effect, Music };

// Loudness (dB full scale of the loudest 50 ms, after the catalog's volume) each kind aims at.
constexpr float kLevel[] = {-27, -23, -19, -21, -29};
constexpr float kLevelSpread = 3;  // dB either side

Kind KindOf(const std::string& name) {
    if (name.starts_with("key_")) return Kind::Key;
    if (name.starts_with("music_")) return Kind::Music;
    if (name == "ui_reward" || name == "level_up" || name == "rebirth" || name == "wins_bonus") return Kind::Reward;
    if (name.starts_with("ui_")) return Kind::Ui;
    return Kind::Effect;
}

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

struct Shipped {
    std::unique_ptr<AudioClip> clip;
    SoundMeasure measure;
    Kind kind = Kind::Effect;
    float volume = 1;  // the catalog's, times the mixer's groups above its bus
};

// The catalog's volume for each clip, with the music volume for every world's music.
std::map<std::string, float> CatalogVolumes() {
    std::map<std::string, float> volumes;
    const json catalog = ReadJson(fs::path(CLACKRUN_SOURCE_DIR) / "content" / "Data" / "AudioCatalog.json");
    for (const json& e : catalog.at("entries")) volumes[e.at("clip").get<std::string>()] = e.value("volume", 1.0f);
    return volumes;
}

// Every clip in the sounds folder, rendered and measured once for all tests.
const std::map<std::string, Shipped>& ShippedSounds() {
    static const std::map<std::string, Shipped> sounds = [] {
        const fs::path folder = fs::path(CLACKRUN_SOURCE_DIR) / "content" / "sounds";
        auto mixer = AudioMixer::FromJson(ReadJson(folder / "AudioMixer.json"));
        auto gain = [&](const char* group) {
            const AudioMixerGroup* g = mixer->FindGroup(group);
            EXPECT_TRUE(g) << group;
            return g ? g->Gain() : 1.0f;
        };
        const float music = gain("BgMusic"), sfx = gain("Sfx"), ui = gain("UI");
        const std::map<std::string, float> volumes = CatalogVolumes();
        std::map<std::string, Shipped> out;
        for (const auto& entry : fs::directory_iterator(folder)) {
            json asset = ReadJson(entry.path());
            if (asset.at("type") != "AudioClip") continue;
            const std::string name = asset.at("name");
            EXPECT_EQ(entry.path().stem(), name);
            Shipped s;
            s.clip = AudioClip::Synthesize(name, ReadSynthDescription(asset.at("synth")));
            s.measure = MeasureSound(s.clip->Samples(), s.clip->SampleRate());
            s.kind = KindOf(name);
            const std::string volumeOf = s.kind == Kind::Music ? "music_world_01" : name;
            const float group = s.kind == Kind::Music ? music : s.kind == Kind::Ui ? ui : sfx;
            s.volume = (volumes.contains(volumeOf) ? volumes.at(volumeOf) : 1.0f) * group;
            out.emplace(name, std::move(s));
        }
        return out;
    }();
    return sounds;
}

TEST(SoundContent, EveryClipRendersCleanlyAtTheLevelOfItsKind) {
    const auto& sounds = ShippedSounds();
    EXPECT_GE(sounds.size(), 20u);
    for (const auto& [name, s] : sounds) {
        SCOPED_TRACE(name);
        const SoundMeasure& m = s.measure;
        EXPECT_LE(m.peak * s.volume, 0.5f);  // room for the rest of the mix
        EXPECT_LT(std::abs(m.dc), 0.005f);
        const float level = m.loudness + AudioMixer::GainToDb(s.volume);
        EXPECT_NEAR(level, kLevel[static_cast<int>(s.kind)], kLevelSpread);
        if (!s.clip->MadeToLoop()) {
            // The sound has died away before the clip ends: no tail is cut off.
            auto samples = s.clip->Samples();
            size_t tail = std::min(samples.size(), static_cast<size_t>(s.clip->SampleRate() / 50));
            float end = 0;
            for (size_t i = samples.size() - tail; i < samples.size(); ++i) end = std::max(end, std::abs(samples[i]));
            EXPECT_LT(end, 0.03f * m.peak) << "in the last 20 ms";
        }
    }
    // Effects sound over the music, and key presses, the most frequent sound, stay below the cues.
    EXPECT_LE(kLevel[static_cast<int>(Kind::Music)] + 6, kLevel[static_cast<int>(Kind::Effect)]);
    EXPECT_LT(kLevel[static_cast<int>(Kind::Key)], kLevel[static_cast<int>(Kind::Ui)]);
}

// The loudest moment the game can make: a run of key presses as fast as the
// keyboard's player allows (one each 40 ms), the music, and the loudest cue,
// all peaking at once, stays clear of full scale.
TEST(SoundContent, WorstMixLeavesHeadroom) {
    const auto& sounds = ShippedSounds();
    float keys = 0, music = 0, cue = 0;
    for (const auto& [name, s] : sounds) {
        if (s.kind == Kind::Music) {
            music = std::max(music, s.measure.peak * s.volume);
        } else if (s.kind == Kind::Key) {
            auto samples = s.clip->Samples();
            const size_t gap = static_cast<size_t>(s.clip->SampleRate() * 0.04);
            std::vector<float> run(samples.size() + 4 * gap, 0.0f);
            for (size_t press = 0; press < 5; ++press)
                for (size_t i = 0; i < samples.size(); ++i) run[press * gap + i] += samples[i] * s.volume;
            keys = std::max(keys, MeasureSound(run, s.clip->SampleRate()).peak);
        } else {
            cue = std::max(cue, s.measure.peak * s.volume);
        }
    }
    EXPECT_GT(keys * music * cue, 0.0f);
    EXPECT_LT(keys + music + cue, 0.9f) << "keys " << keys << ", music " << music << ", cue " << cue;
}

// Each world's music: long enough, in time with itself, and no click where it
// starts again.
TEST(SoundContent, WorldMusicLoopsSeamlessly) {
    const auto& sounds = ShippedSounds();
    std::vector<const SoundMeasure*> worlds;
    for (const char* name : {"music_world_01", "music_world_02", "music_world_03"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(sounds.contains(name));
        const AudioClip& clip = *sounds.at(name).clip;
        ASSERT_TRUE(clip.MadeToLoop());
        EXPECT_GE(clip.Length(), 30);
        LoopSeam seam = MeasureSeam(clip.Samples());
        EXPECT_LE(seam.jump, std::max(seam.nearbyJump, 3.0f));
        EXPECT_LE(seam.bend, std::max(seam.nearbyBend, 3.0f));

        // The loop is whole beats long, and no track runs past its end onto the start.
        const float loopBeats = clip.synth.seconds * clip.synth.tempo / 60;
        EXPECT_NEAR(loopBeats, std::round(loopBeats), 1e-3f);
        for (const SynthTrack& track : clip.synth.tracks) {
            float beats = 0;
            for (const SynthNote& note : ParseNotes(track.notes)) beats += note.beats;
            EXPECT_LE(track.start + beats * static_cast<float>(track.repeat), loopBeats + 1e-3f) << track.notes;
        }
        worlds.push_back(&sounds.at(name).measure);
    }
    for (size_t a = 0; a < worlds.size(); ++a)
        for (size_t b = a + 1; b < worlds.size(); ++b)
            EXPECT_GT(SpectrumDistance(*worlds[a], *worlds[b]), 2.0f) << a << " and " << b << " sound alike";
}

// Told apart blind: every pair of keyboard sounds differs clearly in colour.
TEST(SoundContent, KeySoundsAreDistinct) {
    std::map<std::string, const SoundMeasure*> keys;
    for (const auto& [name, s] : ShippedSounds())
        if (s.kind == Kind::Key) keys[name] = &s.measure;
    ASSERT_EQ(keys.size(), 8u);
    for (auto a = keys.begin(); a != keys.end(); ++a) {
        EXPECT_LT(a->second->ring, 0.35f) << a->first;  // a key press is short
        for (auto b = std::next(a); b != keys.end(); ++b)
            EXPECT_GT(SpectrumDistance(*a->second, *b->second), 10.0f) << a->first << " and " << b->first;
    }
}

// Every clip the catalog names ships, and the music entry loops a loop.
TEST(SoundContent, CatalogClipsShip) {
    const auto& sounds = ShippedSounds();
    const json catalog = ReadJson(fs::path(CLACKRUN_SOURCE_DIR) / "content" / "Data" / "AudioCatalog.json");
    for (const json& e : catalog["entries"]) {
        const std::string clip = e.at("clip");
        SCOPED_TRACE(clip);
        ASSERT_TRUE(sounds.contains(clip));
        EXPECT_EQ(e.value("loop", false), sounds.at(clip).clip->MadeToLoop());
        EXPECT_EQ(e.at("bus") == "Music", sounds.at(clip).kind == Kind::Music);
    }
}

}  // namespace
}  // namespace clackrun
