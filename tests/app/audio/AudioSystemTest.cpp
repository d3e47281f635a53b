/*
 * Drives AudioSystem against an offline sound engine that records each play instead of needing a
 * device. The fixture builds one-second clips, a small catalog and a DataManager, and Make() then
 * puts the service on an object with its four sources. Tests change settings or call the service,
 * then compare what Played() drains from the record, or look at the sources directly. Activating a
 * wired service starts the theme by itself, so a test that is not about start-up drains that play
 * first.
 */
#include "app/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include "../AppFixture.h"
#include "app/AppTypes.h"
#include "app/audio/AudioCueEmitter.h"
#include "app/settings/DataManager.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/SoundSystem.h"

namespace clackrun::testing {
namespace {

// The name is what Played() prints, so each clip needs its own to be told apart.
std::unique_ptr<AudioClip> Tone(const char* name) {
    return std::make_unique<AudioClip>(name, 8000, std::vector<float>(8000, 0.25f));  // one second
}

class AudioSystemTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // SetUp runs for each test but the type registry is global, so the flag keeps registration
        // to once per process.
        static bool registered = false;
        if (!registered) {
            RegisterAudioTypes(TypeRegistry::Global());
            RegisterAppTypes(TypeRegistry::Global());
            registered = true;
        }
        sound =
            &runtime->AddSystem(std::make_unique<SoundSystem>(AudioEngine::Options{.output = AudioOutput::Offline}));
        // Played() reads this record, so recording is switched on before any service can start its
        // music.
        sound->Engine().RecordPlays(true);
        music = Tone("theme");
        click = Tone("click");
        level = Tone("level");
        level2 = Tone("level2");
        rain = Tone("rain");
        // The entries cover the edge cases on purpose: LevelUp appears twice with different clips,
        // Shield has no clip, and WinsBonus is a loop below full volume. Rebirth is left out so
        // that a cue with no entry can be asked for.
        catalog.entries = {
            {AudioCue::BackgroundMusic, Ref<AudioClip>(*music), AudioBus::Music, 0.5f, true},
            {AudioCue::UiClick, Ref<AudioClip>(*click), AudioBus::Ui, 0.8f, false},
            {AudioCue::LevelUp, Ref<AudioClip>(*level), AudioBus::Sfx, 1, false},
            {AudioCue::LevelUp, Ref<AudioClip>(*level2), AudioBus::Sfx, 1, false},
            {AudioCue::WinsBonus, Ref<AudioClip>(*rain), AudioBus::Sfx, 0.5f, true},
            {AudioCue::Shield, {}, AudioBus::Sfx, 1, false},
        };
        settings = &SceneObject::Create("Settings").AddComponent<DataManager>();
    }
    void TearDown() override {
        AppTest::TearDown();  // the runtime goes before the clips
    }
    // The service on one object with its four sources, wired before it is created.
    AudioSystem& Make(bool wired = true) {
        SceneObject& object = SceneObject::Create("Audio");
        // The object stays inactive while components are added and wired. Activation is when the
        // service checks its references and starts the theme, so with an active object it would
        // look before they were set.
        object.SetActive(false);
        AudioSource& m = object.AddComponent<AudioSource>();
        AudioSource& s = object.AddComponent<AudioSource>();
        AudioSource& u = object.AddComponent<AudioSource>();
        AudioSource& l = object.AddComponent<AudioSource>();
        AudioSystem& audio = object.AddComponent<AudioSystem>();
        if (wired) {
            audio.catalog = Ref<AudioCatalog>(catalog);
            audio.musicSource = Ref<AudioSource>(m);
            audio.sfxSource = Ref<AudioSource>(s);
            audio.uiSource = Ref<AudioSource>(u);
            audio.loopSource = Ref<AudioSource>(l);
        }
        object.SetActive(true);
        return audio;
    }
    // Taking the record also empties it, so each call returns only the plays since the last one.
    // Some tests call it just to discard the start-up theme. The volume in the text is the final
    // one, after the entry and the settings have been applied.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const PlayedSound& p : sound->Engine().TakePlayed())
            out.push_back(fmt::format("{}@{:g}", p.clip, p.volume));
        return out;
    }
    using List = std::vector<std::string>;

    SoundSystem* sound = nullptr;
    std::unique_ptr<AudioClip> music, click, level, level2, rain;
    AudioCatalog catalog;
    DataManager* settings = nullptr;
};

TEST_F(AudioSystemTest, MissingReferencesLeaveItDisabledAndSilent) {
    LogCapture log;
    AudioSystem& audio = Make(false);
    for (const char* field : {"catalog", "musicSource", "sfxSource", "uiSource", "loopSource"}) {
        EXPECT_TRUE(log.Contains(fmt::format("[AudioSystem] Missing required reference: {}.", field), LogLevel::Error));
    }
    // With no sources to play on, a cue and a direct clip must both come back without a recorded
    // play.
    EXPECT_FALSE(audio.Enabled());
    audio.Play(AudioCue::UiClick);
    audio.PlaySfx(click.get());
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioSystemTest, CuesPlayOnTheirBusAtTheSoundVolume) {
    settings->SetSoundVolume(0.5f);
    LogCapture log;
    AudioSystem& audio = Make();
    // The theme keeps its entry volume of 0.5. Were it scaled by the sound volume as well, this
    // would read 0.25.
    EXPECT_EQ(Played(), List{"theme@0.5"});  // the start-up music
    audio.Play(AudioCue::UiClick);
    audio.Play(AudioCue::LevelUp);  // the first entry of a cue wins
    audio.PlaySfx(click.get(), 3);
    audio.Play(AudioCue::None);
    // The click is 0.8 x 0.5 = 0.4 and the level is 1 x 0.5 = 0.5. The direct clip asks for 3 but
    // also gets 0.5, so its scale is capped at 1 before the sound volume is applied. None adds no
    // play.
    EXPECT_EQ(Played(), (List{"click@0.4", "level@0.5", "click@0.5"}));
    // The duplicate entry is the one error so far, which also proves that None is ignored without
    // a complaint.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("[AudioCatalog] Duplicate cue: LevelUp.", LogLevel::Error));

    audio.Play(AudioCue::BackgroundMusic);
    EXPECT_TRUE(log.Contains("[AudioSystem] Cue 'BackgroundMusic' is Music. Use PlayMusic instead.", LogLevel::Error));
    // An entry without a clip is reported just like a cue with no entry at all.
    audio.Play(AudioCue::Shield);  // an entry with no clip
    audio.Play(AudioCue::Rebirth);
    EXPECT_TRUE(log.Contains("[AudioSystem] Cue 'Shield' is not configured in AudioCatalog.", LogLevel::Error));
    EXPECT_TRUE(log.Contains("[AudioSystem] Cue 'Rebirth' is not configured in AudioCatalog.", LogLevel::Error));
    EXPECT_TRUE(Played().empty());

    // It follows the settings: sound off, or a volume at 0.001, is silence.
    settings->SetSoundEnabled(false);
    audio.Play(AudioCue::UiClick);
    audio.PlaySfx(click.get());
    // Sound is enabled again so that the low volume alone has to silence the next click.
    settings->SetSoundEnabled(true);
    settings->SetSoundVolume(0.001f);
    audio.Play(AudioCue::UiClick);
    EXPECT_FALSE(audio.CanPlaySound());
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioSystemTest, MusicKeepsRunningPausesAndResumes) {
    AudioSystem& audio = Make();
    AudioSource& source = *audio.musicSource;
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.volume, 0.5f);
    Played();
    // Asking for the music that is already playing leaves it running. Passing true, as below,
    // forces it to start over and so gives a new record.
    audio.PlayMusic(AudioCue::BackgroundMusic);
    EXPECT_TRUE(Played().empty());
    audio.PlayMusic(AudioCue::BackgroundMusic, true);
    EXPECT_EQ(Played(), List{"theme@0.5"});

    LogCapture log;
    audio.PlayMusic(AudioCue::UiClick);
    EXPECT_TRUE(log.Contains("[AudioSystem] Cue 'UiClick' is not assigned to the Music bus.", LogLevel::Error));
    // The refused cue must not have replaced the theme's clip on the source.
    EXPECT_EQ(source.clip.Get(), music.get());

    settings->SetMusicEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    settings->SetMusicEnabled(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(Played().empty());  // resumed, not started again
    settings->SetMusicVolume(0.4f);
    // The entry's 0.5 times the music volume of 0.4, applied to the source while it plays.
    EXPECT_FLOAT_EQ(source.volume, 0.2f);
    settings->SetMusicVolume(0);
    EXPECT_FALSE(source.IsPlaying());
    audio.StopMusic();
    settings->SetMusicVolume(1);
    EXPECT_TRUE(source.IsPlaying());  // a stopped clip starts again when music comes back
}

TEST_F(AudioSystemTest, KeyedLoopsShareTheLoopSource) {
    AudioSystem& audio = Make();
    AudioSource& source = *audio.loopSource;
    Played();
    audio.PlayLoop("bonus", AudioCue::WinsBonus);
    EXPECT_EQ(Played(), List{"rain@0.5"});
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(source.loop);
    // Same key and same cue, so the running loop is kept and nothing new is recorded.
    audio.PlayLoop("bonus", AudioCue::WinsBonus);  // already playing
    EXPECT_TRUE(Played().empty());
    settings->SetSoundVolume(0.5f);
    // A running loop follows the sound volume: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(source.volume, 0.25f);
    // Silence ends a loop and clears its clip, whereas music is only paused. That is why PlayLoop
    // is called again below once the volume is back.
    settings->SetSoundVolume(0);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.clip.Get(), nullptr);

    settings->SetSoundVolume(1);
    audio.PlayLoop("bonus", AudioCue::WinsBonus);
    settings->SetSoundEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    audio.PlayLoop("bonus", AudioCue::WinsBonus);  // cannot play: stops the key instead
    EXPECT_FALSE(source.IsPlaying());

    LogCapture log;
    // A key of spaces counts as no key.
    audio.PlayLoop("  ", AudioCue::WinsBonus);
    EXPECT_TRUE(log.Contains("[AudioSystem] Loop key is required.", LogLevel::Error));
}

TEST_F(AudioSystemTest, SceneEmittersPlayThroughTheService) {
    // The returned service is not handed to the emitters; they have to find it themselves.
    Make();
    Played();
    SceneObject& object = SceneObject::Create("Emitters");
    // Inactive until the cue and playOnEnable are set, since enabling is what triggers the first
    // sound.
    object.SetActive(false);
    SfxEmitter& sfx = object.AddComponent<SfxEmitter>();
    sfx.cue = AudioCue::LevelUp;
    sfx.playOnEnable = true;
    Button& button = object.AddComponent<Button>();
    object.AddComponent<UIButtonAudio>();
    object.SetActive(true);
    button.Press();
    // The level sound comes from activation and so precedes the click from the press.
    // UIButtonAudio was given no cue here, so its default is the UI click.
    EXPECT_EQ(Played(), (List{"level@1", "click@0.8"}));

    LogCapture log;
    object.AddComponent<AudioCueEmitter>().Play();
    EXPECT_TRUE(log.Contains("[AudioCueEmitter] Audio cue is not assigned.", LogLevel::Error));
    // This object is already active, so the missing button is reported as soon as the component is
    // added.
    SceneObject::Create("Plain").AddComponent<UIButtonAudio>();
    EXPECT_TRUE(log.Contains("[UIButtonAudio] Button component is missing.", LogLevel::Error));
}

}  // namespace
}  // namespace clackrun::testing
