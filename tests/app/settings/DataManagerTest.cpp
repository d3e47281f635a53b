/*
 * Checks the player settings by calling setters and comparing three things: the value a getter
 * returns, the exact sequence of change events, and what a second store reads from the same file.
 * The fixture turns each event into a line of text in one shared list, so order and repeats are
 * both visible. Tests clear that list after their preparation and before the step under test.
 */
#include "app/settings/DataManager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "../AppFixture.h"

namespace clackrun::testing {
namespace {

class DataManagerTest : public AppTest {
protected:
    // The listeners are added after the component exists, so nothing raised during its creation is
    // recorded.
    void SetUp() override {
        AppTest::SetUp();
        settings = &SceneObject::Create("Settings").AddComponent<DataManager>();
        // Builds one listener per event name. The value is generic because toggles pass a bool,
        // printed as true or false, and volumes pass a number, printed in its shortest form, such
        // as 1 or 0.25.
        auto note = [this](const char* name) {
            return [this, name](auto value) { events.push_back(fmt::format("{}({})", name, value)); };
        };
        ids = {
            DataManager::OnChangeKeyboardSound.Add(note("KeyboardSound")),
            DataManager::OnChangeSound.Add(note("Sound")),
            DataManager::OnChangeMusic.Add(note("Music")),
            DataManager::OnChangeVibration.Add(note("Vibration")),
            DataManager::OnChangeMusicVolume.Add(note("MusicVolume")),
            DataManager::OnChangeSoundVolume.Add(note("SoundVolume")),
            DataManager::OnChangeSensitivity.Add(note("Sensitivity")),
            DataManager::OnChangeAnySetting.Add([this] { events.push_back("Any"); }),
        };
    }
    // The events belong to the class, not to the component, so they outlive this test. The
    // listeners capture the fixture and must be removed before it goes away. The index of each id
    // follows the order of the list in SetUp, so the two must be changed together.
    void TearDown() override {
        DataManager::OnChangeKeyboardSound.Remove(ids[0]);
        DataManager::OnChangeSound.Remove(ids[1]);
        DataManager::OnChangeMusic.Remove(ids[2]);
        DataManager::OnChangeVibration.Remove(ids[3]);
        DataManager::OnChangeMusicVolume.Remove(ids[4]);
        DataManager::OnChangeSoundVolume.Remove(ids[5]);
        DataManager::OnChangeSensitivity.Remove(ids[6]);
        DataManager::OnChangeAnySetting.Remove(ids[7]);
        AppTest::TearDown();
    }
    // What reached the file, as another program would read it.
    std::unique_ptr<PreferenceStore> Reopened() {
        // A separate store opened on the same path does not share the first one's memory, so it
        // shows what was really written out.
        auto other = std::make_unique<PreferenceStore>();
        other->Open(dir.Path() / "prefs.db");
        return other;
    }

    DataManager* settings = nullptr;
    std::vector<std::string> events;
    std::vector<uint64_t> ids;
};

TEST_F(DataManagerTest, FirstStartDefaults) {
    EXPECT_TRUE(settings->KeyboardSoundEnabled());
    EXPECT_TRUE(settings->SoundEnabled());
    EXPECT_TRUE(settings->MusicEnabled());
    EXPECT_TRUE(settings->VibrationEnabled());
    EXPECT_EQ(settings->MusicVolume(), 1);
    EXPECT_EQ(settings->SoundVolume(), 1);
    EXPECT_EQ(settings->SensitivitySetting(), 0.5f);
    // A volume never set follows its toggle; a toggle stored as anything but 1 is off.
    store->SetInt(DataKeys::MusicEnabled, 0);
    // Writing to the store directly goes around the setters. The getters still follow it, so they
    // read the store on each call.
    store->SetInt(DataKeys::SoundEnabled, 2);
    EXPECT_EQ(settings->MusicVolume(), 0);
    EXPECT_FALSE(settings->SoundEnabled());
    store->SetFloat(DataKeys::SensitivitySetting, 3.5f);
    // The range is applied on reading too: a stored 3.5 comes back as 1.
    EXPECT_EQ(settings->SensitivitySetting(), 1);
}

TEST_F(DataManagerTest, VolumesClampAndDriveTheirToggles) {
    settings->SetSoundVolume(0.5f);
    events.clear();
    settings->SetSoundVolume(0);
    // One volume change cascades: the volume is reported first, then the sound toggle, then the
    // keyboard sound toggle that shares this volume, each followed by its own "Any".
    EXPECT_EQ(events, (std::vector<std::string>{"SoundVolume(0)", "Any", "Sound(false)", "Any", "KeyboardSound(false)",
                                                "Any"}));
    auto file = Reopened();
    EXPECT_EQ(file->GetInt(DataKeys::SoundEnabled, -1), 0);
    EXPECT_EQ(file->GetInt(DataKeys::KeyboardSoundEnabled, -1), 0);

    events.clear();
    settings->SetMusicVolume(1.7f);
    EXPECT_EQ(events, (std::vector<std::string>{"MusicVolume(1)", "Any"}));  // already on
    EXPECT_EQ(Reopened()->GetFloat(DataKeys::MusicVolume, -1), 1);
    settings->SetMusicVolume(-0.2f);
    EXPECT_EQ(settings->MusicVolume(), 0);
    EXPECT_FALSE(settings->MusicEnabled());

    // The toggle turns on strictly above 0.001: that value itself still counts as silent, while
    // 0.0011 does not.
    settings->SetMusicVolume(0.001f);
    EXPECT_FALSE(settings->MusicEnabled());
    settings->SetMusicVolume(0.0011f);
    EXPECT_TRUE(settings->MusicEnabled());

    // Toggles leave the volumes alone, and write even when nothing changes.
    settings->SetMusicVolume(0.4f);
    events.clear();
    settings->SetMusicEnabled(false);
    settings->SetMusicEnabled(false);
    EXPECT_EQ(events, (std::vector<std::string>{"Music(false)", "Any", "Music(false)", "Any"}));
    EXPECT_FLOAT_EQ(settings->MusicVolume(), 0.4f);
}

TEST_F(DataManagerTest, RaiseAllAndReset) {
    settings->SetVibrationEnabled(false);
    settings->SetSensitivitySetting(0.25f);
    events.clear();
    settings->RaiseAllEvents();
    // Each setting is reported once with its present value, and a single "Any" closes the list,
    // unlike the setters, which raise one per change. The volumes read 1 because they were never
    // set and their toggles are on.
    EXPECT_EQ(events, (std::vector<std::string>{"KeyboardSound(true)", "Sound(true)", "Music(true)", "Vibration(false)",
                                                "MusicVolume(1)", "SoundVolume(1)", "Sensitivity(0.25)", "Any"}));
    settings->ResetSettingsToDefault();
    EXPECT_TRUE(settings->VibrationEnabled());
    EXPECT_EQ(settings->SensitivitySetting(), 0.5f);
    EXPECT_EQ(Reopened()->GetInt(DataKeys::VibrationEnabled, -1), 1);
}

}  // namespace
}  // namespace clackrun::testing
