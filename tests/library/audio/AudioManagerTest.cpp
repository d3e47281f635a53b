/*
 * Checks the audio manager, the stored volume and on/off settings, and the slider and toggle that
 * edit them, using a silent sound engine and a small mixer. Preferences are written before the
 * manager or widget starts, because that is when they are applied. A setting then travels through
 * JVAudioSettings to the preference store and on to an exposed mixer parameter in decibels. Frame
 * counts stand for time at 60 frames a second, so Step(3) is 0.05 s.
 */
#include "library/audio/AudioManager.h"

#include <gtest/gtest.h>

#include "../core/LibraryFixture.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/Time.h"
#include "library/audio/AudioSettingSlider.h"
#include "library/audio/AudioToggle.h"

namespace clackrun::testing {
namespace {

class AudioManagerTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The default volumes are static, so entries left by an earlier test would change the
        // starting levels here.
        JVAudioSettings::defaultVolums.clear();
        // The runtime owns the system; sound is a plain pointer that is valid until TearDown
        // resets the runtime.
        sound = &runtime->AddSystem(std::make_unique<SoundSystem>(AudioEngine::Options{.output = AudioOutput::Silent}));
        mixer = std::make_unique<AudioMixer>("Mixer");
        AudioMixerGroup& master = mixer->AddGroup("Master");
        mixer->Expose("MasterVolume", master);
        mixer->Expose("BgMusicVolume", mixer->AddGroup("BgMusic", &master));
        mixer->Expose("SfxVolume", mixer->AddGroup("Sfx", &master));
        clip = std::make_unique<AudioClip>("pop", 8000, std::vector<float>(4000, 0.25f));  // half a second
        // 8000 samples at 8000 Hz last one second.
        other = std::make_unique<AudioClip>("tune", 8000, std::vector<float>(8000, 0.25f));
    }
    void TearDown() override {
        // The clips and the mixer are members of this class and would be destroyed before the
        // inherited runtime, so the runtime has to be reset by hand.
        runtime.reset();  // the players go before the clips and the mixer
        LibraryTest::TearDown();
    }
    AudioManager& Make() {
        AudioManager& manager = SceneObject::Create("Audio").AddComponent<AudioManager>();
        // The mixer is assigned before the Step because the manager's start applies the stored
        // settings to it.
        manager.mainMixer = Ref<AudioMixer>(*mixer);
        Step();  // its start runs before the first frame
        return manager;
    }
    float Db(const char* parameter) {
        float db = 0;
        mixer->GetFloat(parameter, db);
        return db;
    }

    SoundSystem* sound = nullptr;
    std::unique_ptr<AudioMixer> mixer;
    std::unique_ptr<AudioClip> clip;
    std::unique_ptr<AudioClip> other;
};

// Volume and switch are stored separately. Off forces the gain to 0 but keeps the stored 0.5, so
// switching on brings back that level with no new volume given. Master has nothing stored and sits
// at 0 dB, which is full level.
TEST_F(AudioManagerTest, ASwitchedOffGroupIsSilentWhateverItsVolumeAndComesBackWhenOn) {
    prefs.SetFloat("audio_volumn_SFX", 0.5f);
    prefs.SetInt("is_audio_on_SFX", 0);
    Make();
    EXPECT_EQ(mixer->FindGroup("Sfx")->Gain(), 0);
    // A volume of 0 maps to a finite floor, since the logarithm of 0 would be minus infinity.
    EXPECT_NEAR(AudioUltilities::GetDbValue(0), -120, 0.01);
    EXPECT_NEAR(Db("MasterVolume"), 0, 0.01);

    JVAudioSettings::SetOn(AudioMixerGroupType::SFX, true);
    EXPECT_NEAR(Db("SfxVolume"), AudioUltilities::GetDbValue(0.5f), 0.01);
    EXPECT_EQ(prefs.GetInt("is_audio_on_SFX"), 1);
}

// A player is busy until its clip has ended, so three plays in one frame need three players. Forty
// frames are about 0.67 s, past the 0.5 s clip plus 0.1 s, and the three become idle. The empty
// clip then takes none and the real one takes one, leaving 2.
TEST_F(AudioManagerTest, OverlappingEffectsUseOnePlayerEachAndAllReturnToThePool) {
    AudioManager& manager = Make();
    for (int i = 0; i < 3; ++i) manager.PlaySFX(Ref<AudioClip>(*clip));
    EXPECT_EQ(sound->Engine().ActiveVoices(), 3);
    EXPECT_EQ(manager.IdleCount(), 0u);
    Step(40);  // the clip's length and the 0.1 s margin
    EXPECT_EQ(manager.IdleCount(), 3u);
    manager.PlaySFX(Ref<AudioClip>{});  // no clip: nothing
    manager.PlaySFX(Ref<AudioClip>(*clip));
    EXPECT_EQ(manager.IdleCount(), 2u);
}

TEST_F(AudioManagerTest, TheSameMusicKeepsPlayingUnlessOverridden) {
    AudioManager& manager = Make();
    manager.ChangeBGMusic(Ref<AudioClip>(*other));
    // Half a second into a one-second clip, so the looping source has not wrapped and its time
    // shows whether it was restarted.
    Step(30);
    AudioSource* source = manager.bgAudioItem->Source();
    ASSERT_NE(source, nullptr);
    double played = source->Time();
    EXPECT_GT(played, 0.3);
    manager.ChangeBGMusic(Ref<AudioClip>(*other));
    EXPECT_DOUBLE_EQ(source->Time(), played);
    manager.ChangeBGMusic(Ref<AudioClip>(*other), true);
    EXPECT_LT(source->Time(), 0.05);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->outputGroup.Get(), mixer->FindGroup("BgMusic"));
}

// The second request comes 0.05 s after the first, inside the 0.2 s spacing, and is dropped rather
// than queued. The third comes 0.3 s after the first and plays. TakePlayed empties the record, so
// the last check counts just the plays since the one before.
TEST_F(AudioManagerTest, DelayedEffectsCloserThanTheirSpacingPlayOnce) {
    AudioManager& manager = Make();
    sound->Engine().RecordPlays(true);
    Step(10);  // a limiter's first play needs its spacing of real time since start
    manager.PlayDelaySFX(Ref<AudioClip>(*clip), 0.2f);
    Step(3);  // 0.05 s
    manager.PlayDelaySFX(Ref<AudioClip>(*clip), 0.2f);
    EXPECT_EQ(sound->Engine().TakePlayed().size(), 1u);
    Step(15);
    manager.PlayDelaySFX(Ref<AudioClip>(*clip), 0.2f);
    EXPECT_EQ(sound->Engine().TakePlayed().size(), 1u);
}

TEST_F(AudioManagerTest, ShowingTheSliderStoresNothingAndDraggingStoresTheVolume) {
    prefs.SetFloat("audio_volumn_BgMusic", 0.7f);
    prefs.SetInt("is_audio_on_BgMusic", 0);
    SceneObject& object = SceneObject::Create("Volume");
    Slider& slider = object.AddComponent<Slider>();
    AudioSettingSlider& widget = object.AddComponent<AudioSettingSlider>();
    widget.mixerType = AudioMixerGroupType::BgMusic;
    widget.slider = Ref<Slider>(slider);
    // This value is set before the widget starts and must not reach the preferences. When the
    // widget starts it moves the slider to 0 for the switched-off group, and that move must not be
    // stored either, or the saved 0.7 would be lost.
    slider.SetValue(0.9f);
    Step();
    EXPECT_FLOAT_EQ(slider.Value(), 0);  // the group is off
    EXPECT_FLOAT_EQ(prefs.GetFloat("audio_volumn_BgMusic"), 0.7f);

    slider.SetValue(0.4f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("audio_volumn_BgMusic"), 0.4f);
}

TEST_F(AudioManagerTest, TheToggleShowsAndStoresItsGroupsSwitch) {
    prefs.SetInt("is_audio_on_Master", 0);
    SceneObject& object = SceneObject::Create("Mute");
    // The object stays inactive until its three components are in place, so each can find the
    // others when it starts. AudioToggle keeps its default group, which the checks show to be
    // Master.
    object.SetActive(false);
    object.AddComponent<Button>();
    ToggleButton& button = object.AddComponent<ToggleButton>();
    object.AddComponent<AudioToggle>();
    object.SetActive(true);
    Step();
    EXPECT_FALSE(button.isActive);
    object.GetComponent<Button>()->Press();
    EXPECT_TRUE(button.isActive);
    EXPECT_TRUE(JVAudioSettings::IsOn(AudioMixerGroupType::Master));
}

}  // namespace
}  // namespace clackrun::testing
