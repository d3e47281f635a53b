/*
 * Plays generated sine clips through the engine and checks the result as numbers. In the offline
 * tests a clip goes to Play, RenderOffline pulls interleaved stereo out of the mix, and Measure
 * reduces it to one RMS level per ear, which is compared with a gain worked out by hand. Playback
 * there moves on by rendering, and Tick does housekeeping such as freeing ended voices. In silent
 * mode Tick itself moves the clock. The last test takes whatever output the machine offers.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace clackrun {
namespace {

constexpr int kRate = 48000;
constexpr float kSineRms = 0.70710678f;  // of a full-scale sine

// Mono, full scale, starting at phase zero. At 1000 Hz a cycle is 48 samples, so the usual
// 4800-frame render holds 100 whole cycles and its RMS has no error from a partial one.
std::unique_ptr<AudioClip> Sine(float seconds, float freq = 1000) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = std::sin(2 * std::numbers::pi_v<float> * freq * static_cast<float>(i) / kRate);
    return std::make_unique<AudioClip>("sine", kRate, std::move(s));
}

struct Level {
    float left = 0, right = 0;  // RMS
};

// Takes interleaved left/right samples and needs at least one frame: an empty buffer would divide
// 0 by 0 and give NaN. The sums are doubles so that rounding does not pile up over thousands of
// small squares.
Level Measure(const std::vector<float>& stereo) {
    double l = 0, r = 0;
    size_t n = stereo.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        l += stereo[2 * i] * stereo[2 * i];
        r += stereo[2 * i + 1] * stereo[2 * i + 1];
    }
    return {static_cast<float>(std::sqrt(l / n)), static_cast<float>(std::sqrt(r / n))};
}

class OfflineAudio : public ::testing::Test {
protected:
    AudioEngine engine{{.output = AudioOutput::Offline, .sampleRate = kRate, .voices = 8}};
    std::unique_ptr<AudioClip> clip = Sine(1);

    // A fatal failure here makes gtest skip the test body, so no test measures an engine that came
    // up with another output.
    void SetUp() override { ASSERT_EQ(engine.Output(), AudioOutput::Offline); }
    // The device glides to a new gain over a few milliseconds; measure after that.
    float SettledLevel() {
        engine.RenderOffline(960);
        return Measure(engine.RenderOffline(4800)).left;
    }
    // Leaves its voice playing. A second call on the same engine would measure both voices summed,
    // so tests that compare two placements build another engine.
    Level PlayAndMeasure(const VoiceSettings& settings) {
        engine.Play(*clip, settings);
        return Measure(engine.RenderOffline(4800));
    }
};

TEST_F(OfflineAudio, FlatVoicePlaysAtItsVolumeInBothEars) {
    for (float volume : {1.0f, 0.5f, 0.1f}) {
        AudioEngine fresh({.output = AudioOutput::Offline, .sampleRate = kRate});
        fresh.Play(*clip, {.volume = volume});
        Level lv = Measure(fresh.RenderOffline(4800));
        EXPECT_NEAR(lv.left, volume * kSineRms, 0.01f * volume) << volume;
        EXPECT_NEAR(lv.right, lv.left, 1e-4f);
    }
}

TEST_F(OfflineAudio, MixerParameterAtMinusSixDbHalvesTheLevel) {
    AudioMixer mixer;
    AudioMixerGroup& master = mixer.AddGroup("Master");
    // No parent is given, yet Music hangs under Master, the first group added; the quarter
    // measured below depends on that.
    AudioMixerGroup& music = mixer.AddGroup("Music");
    mixer.Expose("MusicVolume", music);
    VoiceSettings s{.group = Ref<AudioMixerGroup>(music)};
    VoiceId voice = engine.Play(*clip, s);
    float full = Measure(engine.RenderOffline(4800)).left;

    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -6));
    engine.Tick(0);
    EXPECT_NEAR(SettledLevel() / full, 0.5f, 0.01f);

    master.SetVolumeDb(-6);  // gains multiply down the tree
    // Two steps of -6 dB give 0.501 * 0.501 = 0.251. No Tick comes between the change and the
    // render, so the new gain has to reach the mix without one.
    EXPECT_NEAR(SettledLevel() / full, 0.25f, 0.01f);

    mixer.SetFloat("MusicVolume", -80);
    // A plain -80 dB gain of 0.0001 would leave an RMS near 0.00007 and fail this limit, so the
    // bottom of the range has to be real silence.
    EXPECT_LT(SettledLevel(), 1e-5f);
    EXPECT_TRUE(engine.IsPlaying(voice));  // silent, not stopped
}

TEST_F(OfflineAudio, DistanceRollsOffAndBlendFadesItIn) {
    struct Case {
        AudioRolloff rolloff;
        float distance, blend, expected;  // expected gain against the same voice flat
    };
    const Case cases[] = {
        {AudioRolloff::Logarithmic, 0.5f, 1, 1},   // inside minDistance
        {AudioRolloff::Logarithmic, 4, 1, 0.25f},  // minDistance / distance
        {AudioRolloff::Logarithmic, 4, 0.5f, 0.625f},
        {AudioRolloff::Linear, 5.5f, 1, 0.5f},  // half way from 1 to 10
        {AudioRolloff::Linear, 20, 1, 0},
    };
    for (const Case& c : cases) {
        VoiceSettings s{.spatialBlend = c.blend,
                        .position = {0, 0, c.distance},
                        .rolloff = c.rolloff,
                        .minDistance = 1,
                        .maxDistance = 10};
        // Blend mixes the distance gain with the flat gain of 1: 0.25 * 0.5 + 0.5 = 0.625. The
        // linear case at 5.5 gives 1 - 4.5 / 9 = 0.5.
        EXPECT_NEAR(AudioEngine::Rolloff(s, c.distance) * c.blend + (1 - c.blend), c.expected, 1e-4f);
    }
    // Rendered: straight ahead at 4 m is a quarter of the same voice at 1 m.
    VoiceSettings s{.spatialBlend = 1, .position = {0, 0, 1}};
    AudioEngine near({.output = AudioOutput::Offline, .sampleRate = kRate});
    near.Play(*clip, s);
    float nearLevel = Measure(near.RenderOffline(4800)).left;
    s.position.z = 4;
    EXPECT_NEAR(PlayAndMeasure(s).left / nearLevel, 0.25f, 0.01f);
}

TEST_F(OfflineAudio, PlacedVoicePansToTheListenersSide) {
    // +X is the listener's right while it faces +Z.
    Level right = PlayAndMeasure({.spatialBlend = 1, .position = {3, 0, 0}, .minDistance = 5});
    // At 3 m the voice is inside minDistance 5 and keeps its full gain, so the quieter ear is the
    // work of panning.
    EXPECT_GT(right.right, 10 * right.left);

    // Turned to face -Z, the same voice is on its left.
    AudioEngine turned({.output = AudioOutput::Offline, .sampleRate = kRate});
    turned.SetListener({0, 0, 0}, glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0, 1, 0)));
    turned.Play(*clip, {.spatialBlend = 1, .position = {3, 0, 0}, .minDistance = 5});
    Level left = Measure(turned.RenderOffline(4800));
    EXPECT_GT(left.left, 10 * left.right);

    // Flat voices ignore where they are.
    AudioEngine flat({.output = AudioOutput::Offline, .sampleRate = kRate});
    flat.Play(*clip, {.spatialBlend = 0, .position = {3, 0, 0}});
    Level centred = Measure(flat.RenderOffline(4800));
    EXPECT_NEAR(centred.left, centred.right, 1e-4f);
}

TEST_F(OfflineAudio, OverlappingOneShotsSum) {
    engine.Play(*clip, {.volume = 0.3f});
    engine.Play(*clip, {.volume = 0.3f});
    EXPECT_EQ(engine.ActiveVoices(), 2);
    // Both start on the same frame and add in phase, so the amplitudes sum to 0.6; unrelated
    // signals would reach about 0.42.
    EXPECT_NEAR(Measure(engine.RenderOffline(4800)).left, 0.6f * kSineRms, 0.01f);
}

TEST_F(OfflineAudio, EndedVoicesAreFreedAndTheOldestOneShotMakesWay) {
    auto shortClip = Sine(0.05f);
    VoiceId first = engine.Play(*shortClip, {});
    engine.RenderOffline(4800);  // 0.1 s: past its end
    EXPECT_FALSE(engine.IsPlaying(first));
    engine.Tick(0);
    EXPECT_EQ(engine.ActiveVoices(), 0);

    AudioEngine two({.output = AudioOutput::Offline, .sampleRate = kRate, .voices = 2});
    VoiceId loop = two.Play(*clip, {.loop = true});
    VoiceId a = two.Play(*clip, {});
    // A third play on two voices needs a slot. The loop is the oldest voice but is passed over,
    // and the one-shot a gives way.
    VoiceId b = two.Play(*clip, {});
    EXPECT_TRUE(two.IsPlaying(loop));
    EXPECT_FALSE(two.IsPlaying(a));
    EXPECT_TRUE(two.IsPlaying(b));
    two.Stop(a);  // harmless on a voice that is gone
    EXPECT_TRUE(two.IsPlaying(b));
}

TEST_F(OfflineAudio, PauseAllHoldsEveryVoiceWhereItIs) {
    VoiceId voice = engine.Play(*clip, {.loop = true});
    engine.RenderOffline(4800);
    double before = engine.Time(voice);
    engine.PauseAll();
    VoiceId late = engine.Play(*clip, {});  // a play while paused waits too
    EXPECT_LT(Measure(engine.RenderOffline(4800)).left, 1e-5f);
    EXPECT_NEAR(engine.Time(voice), before, 1e-3);
    EXPECT_TRUE(engine.IsPlaying(voice));
    engine.ResumeAll();
    // The loop was held after 100 whole cycles and late begins at zero, so they add in phase.
    // Their sum peaks near 2, so the expected RMS of 1.41 also needs a mix that is not clipped at
    // 1.
    EXPECT_NEAR(Measure(engine.RenderOffline(4800)).left, 2 * kSineRms, 0.05f);
    EXPECT_NEAR(engine.Time(voice), before + 0.1, 2e-3);
    EXPECT_TRUE(engine.IsPlaying(late));

    engine.Pause(voice);
    // Unlike PauseAll above, which leaves IsPlaying true, pausing a single voice makes it report
    // false.
    EXPECT_FALSE(engine.IsPlaying(voice));
    engine.Resume(voice);
    EXPECT_TRUE(engine.IsPlaying(voice));
}

TEST_F(OfflineAudio, VoiceOfADeadClipStops) {
    auto doomed = Sine(1);
    VoiceId voice = engine.Play(*doomed, {});
    doomed.reset();
    // Nothing is rendered between the clip's death and this Tick, after which the voice must be
    // gone.
    engine.Tick(0);
    EXPECT_FALSE(engine.IsPlaying(voice));
    EXPECT_LT(Measure(engine.RenderOffline(480)).left, 1e-6f);
}

TEST(AudioEngine, SilentModeKeepsTimeAndRecordsPlays) {
    AudioEngine engine({.output = AudioOutput::Silent});
    EXPECT_EQ(engine.Output(), AudioOutput::Silent);
    AudioMixer mixer;
    AudioMixerGroup& sfx = mixer.AddGroup("SFX", nullptr, -6);
    auto clip = Sine(0.5f);
    clip->SetName("key_thock");
    engine.RecordPlays(true);
    VoiceId voice = engine.Play(*clip, {.volume = 0.8f, .group = Ref<AudioMixerGroup>(sfx)});
    VoiceId loop = engine.Play(*clip, {.pitch = 2, .loop = true});
    EXPECT_TRUE(engine.IsPlaying(voice));

    engine.Tick(0.3f);
    EXPECT_NEAR(engine.Time(voice), 0.3, 1e-6);
    EXPECT_NEAR(engine.Time(loop), 0.1, 1e-6);  // twice as fast, wrapped
    engine.PauseAll();
    engine.Tick(1);
    EXPECT_NEAR(engine.Time(voice), 0.3, 1e-6);
    engine.ResumeAll();
    engine.Tick(0.3f);
    // 0.3 + 0.3 s runs past the 0.5 s clip; the second spent paused did not count.
    EXPECT_FALSE(engine.IsPlaying(voice));
    EXPECT_TRUE(engine.IsPlaying(loop));

    auto played = engine.TakePlayed();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "key_thock");
    // The recorded volume includes the group's gain: -6 dB is 0.501, so about 0.401.
    EXPECT_NEAR(played[0].volume, 0.8f * 0.501f, 1e-3f);
    EXPECT_TRUE(engine.TakePlayed().empty());
    EXPECT_EQ(engine.RenderOffline(10), std::vector<float>(20, 0.0f));
}

TEST(AudioEngine, DefaultDeviceOrSilenceEitherWay) {
    // With no sound hardware (CI, servers) the engine runs silent and says so once;
    // with some, it plays. Both must take the same calls.
    LogCapture log;
    AudioEngine engine;
    auto clip = Sine(0.05f);
    if (engine.Output() == AudioOutput::Silent) {
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("running silent"));
    } else {
        EXPECT_EQ(engine.Output(), AudioOutput::Device);
    }
    // Zero volume keeps machines with real hardware quiet, yet the play must still return a valid
    // id.
    VoiceId voice = engine.Play(*clip, {.volume = 0});
    EXPECT_TRUE(voice);
    engine.PauseAll();
    engine.ResumeAll();
    engine.Tick(0.1f);
    engine.Stop(voice);
    EXPECT_FALSE(engine.IsPlaying(voice));
}

}  // namespace
}  // namespace clackrun
