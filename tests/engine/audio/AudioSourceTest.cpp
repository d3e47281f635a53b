/*
 * Puts audio components into a live scene and checks the sound that results. The fixture gives the
 * runtime a SoundSystem with an offline engine; Frame runs one scene frame, so that moved objects
 * reach their voices, then renders 0.1 s and measures it. Sources are configured on inactive
 * objects and start when activated or told to play. The last two tests cover a runtime with no
 * sound system and the type descriptions that content relies on.
 */
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>

#include "engine/audio/AudioTypes.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTypes.h"

namespace clackrun {
namespace {

constexpr int kRate = 48000;

struct Level {
    float left = 0, right = 0;  // RMS
};

Level Measure(const std::vector<float>& stereo) {
    double l = 0, r = 0;
    size_t n = stereo.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        l += stereo[2 * i] * stereo[2 * i];
        r += stereo[2 * i + 1] * stereo[2 * i + 1];
    }
    return {static_cast<float>(std::sqrt(l / n)), static_cast<float>(std::sqrt(r / n))};
}

class SoundScene : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterAudioTypes(TypeRegistry::Global());
        runtime->CreateScene("Test");
        sound = &runtime->AddSystem(
            std::make_unique<SoundSystem>(AudioEngine::Options{.output = AudioOutput::Offline, .sampleRate = kRate}));
        std::vector<float> s(kRate);
        // At 500 Hz a cycle is 96 samples, so the 4800 frames measured by Frame hold 50 whole
        // cycles.
        for (size_t i = 0; i < s.size(); ++i) s[i] = std::sin(2 * std::numbers::pi_v<float> * 500 * i / kRate);
        tone = std::make_unique<AudioClip>("tone", kRate, std::move(s));
    }
    void TearDown() override { SceneTest::TearDown(); }
    // A frame, then 0.1 s of the mix.
    Level Frame() {
        runtime->Frame(1.0 / 60.0);
        return Measure(sound->Engine().RenderOffline(4800));
    }
    AudioSource& MakeSource(const char* name, glm::vec3 position, bool playOnEnable = false) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        // The object stays inactive until clip and playOnEnable are set; enabled at once, the
        // component would start from its defaults.
        o.SetActive(false);
        AudioSource& source = o.AddComponent<AudioSource>();
        source.clip = Ref<AudioClip>(*tone);
        source.playOnEnable = playOnEnable;
        o.SetActive(true);
        return source;
    }

    // Owned by runtime, so it is valid for as long as that runtime lives.
    SoundSystem* sound = nullptr;
    std::unique_ptr<AudioClip> tone;
};

TEST_F(SoundScene, SourcePlaysOnEnableThroughItsGroupAndStopsWhenDisabled) {
    AudioMixer mixer;
    mixer.AddGroup("Master");
    AudioMixerGroup& music = mixer.AddGroup("Music", nullptr, -6);
    sound->Engine().RecordPlays(true);

    SceneObject& o = SceneObject::Create("Music");
    o.SetActive(false);
    AudioSource& source = o.AddComponent<AudioSource>();
    source.clip = Ref<AudioClip>(*tone);
    source.outputGroup = Ref<AudioMixerGroup>(music);
    source.volume = 0.8f;
    source.loop = true;
    o.SetActive(true);

    // No frame has run yet: activation alone has to start the voice.
    EXPECT_TRUE(source.IsPlaying());
    auto played = sound->Engine().TakePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "tone");
    EXPECT_NEAR(played[0].volume, 0.8f * 0.501f, 1e-3f);
    EXPECT_NEAR(Frame().left, 0.8f * 0.501f * 0.7071f, 0.01f);

    o.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(Frame().left, 1e-5f);
}

TEST_F(SoundScene, PlacedSourceFollowsItsObjectAndTheListener) {
    SceneObject& ears = SceneObject::Create("Ears");
    ears.AddComponent<AudioListener>();
    AudioSource& source = MakeSource("Bee", {0, 0, 0});
    source.spatialBlend = 1;
    source.loop = true;
    source.minDistance = 2;
    source.Play();

    source.GetTransform().SetPosition({1.5f, 0, 0});  // to the right, within minDistance
    // The first frame carries the new position to the voice and absorbs the glide to its new
    // gains; the second is the one measured.
    Frame();
    Level right = Frame();
    EXPECT_GT(right.right, 10 * right.left);

    ears.GetTransform().SetRotation(glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0, 1, 0)));
    Frame();
    Level turned = Frame();
    EXPECT_GT(turned.left, 10 * turned.right);

    source.GetTransform().SetPosition({8, 0, 0});  // four times minDistance: a quarter
    Frame();
    // The source is still on the listener's left and minDistance / distance is 2 / 8, so just the
    // distance gain differs from turned.
    EXPECT_NEAR(Frame().left / turned.left, 0.25f, 0.01f);
}

TEST_F(SoundScene, OneShotsOverlapTheMainClipAndPauseWithTheApp) {
    AudioSource& source = MakeSource("Keys", {0, 0, 0});
    source.volume = 0.5f;
    source.PlayOneShot(*tone, 0.4f);
    source.PlayOneShot(*tone, 0.4f);
    EXPECT_TRUE(source.IsPlaying());
    // Source volume scales the one-shot's own: 0.5 * 0.4 = 0.2 for each of the two.
    EXPECT_NEAR(Frame().left, 2 * 0.2f * 0.7071f, 0.01f);

    source.loop = true;
    source.Play();  // the main clip joins the one-shots
    // The one-shots have played 50 whole cycles, so the main clip starts in phase with them and
    // the amplitudes add: 0.4 + 0.5 = 0.9.
    EXPECT_NEAR(Frame().left, (0.4f + 0.5f) * 0.7071f, 0.01f);

    runtime->NotifyPause(true);
    // Rendered without a scene frame, so the pause itself has to silence the mix.
    EXPECT_LT(Measure(sound->Engine().RenderOffline(4800)).left, 1e-5f);
    runtime->NotifyPause(false);
    EXPECT_NEAR(Measure(sound->Engine().RenderOffline(4800)).left, 0.9f * 0.7071f, 0.01f);

    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    double held = source.Time();
    // About 0.7 s of the one-shots is still unplayed here, so silence shows that Pause holds them
    // along with the main clip.
    EXPECT_LT(Frame().left, 1e-5f);
    EXPECT_NEAR(source.Time(), held, 1e-3);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(Frame().left, 1e-5f);
}

TEST_F(SoundScene, WithoutASoundSystemSourcesAreSilentAndHarmless) {
    // Reset first: plain assignment would build the new runtime while the old one is still alive.
    runtime.reset();
    runtime = std::make_unique<Runtime>();
    runtime->CreateScene("Bare");
    AudioSource& source = MakeSource("Quiet", {0, 0, 0}, true);
    source.PlayOneShot(*tone);
    source.SetTime(0.5);
    EXPECT_FALSE(source.IsPlaying());
    // With no voice to ask, the source has to keep the position it was given.
    EXPECT_DOUBLE_EQ(source.Time(), 0.5);
    runtime->Frame(1.0 / 60.0);
}

TEST_F(SoundScene, ContentDescribesClipsAndSources) {
    const TypeInfo* clipType = TypeRegistry::Global().Find("AudioClip");
    ASSERT_NE(clipType, nullptr);
    EXPECT_NE(clipType->FindField("synth"), nullptr);
    const TypeInfo* sourceType = TypeRegistry::Global().Find("AudioSource");
    ASSERT_NE(sourceType, nullptr);
    for (const char* field : {"clip", "outputGroup", "volume", "pitch", "loop", "playOnEnable", "spatialBlend",
                              "rolloffMode", "minDistance", "maxDistance"})
        EXPECT_NE(sourceType->FindField(field), nullptr) << field;
    EXPECT_NE(sourceType->FindAction("Play"), nullptr);

    // A clip made the way a loader makes it renders when first needed, and its
    // validation names what is wrong.
    std::unique_ptr<Object> made(clipType->create());
    auto& clip = static_cast<AudioClip&>(*made);
    clip.synth.seconds = 0.5f;
    clip.synth.layers.push_back({});
    ValidationReport fine;
    clipType->Validate(clip, fine);
    EXPECT_TRUE(fine.errors.empty());
    // Half a second gives 22050 frames, so this clip renders at 44100 Hz, not at the 48000 the
    // tests' engine uses.
    EXPECT_EQ(clip.Frames(), 22050u);

    clip.synth.tracks.push_back({.notes = "C4/1 X9/1"});
    ValidationReport bad;
    clipType->Validate(clip, bad);
    // C4 passes and X9 is not a note, so one error is due. The clip has already been rendered, so
    // Validate must read the changed description again.
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_NE(bad.errors[0].find("synth.tracks[0].notes"), std::string::npos) << bad.errors[0];
}

}  // namespace
}  // namespace clackrun
