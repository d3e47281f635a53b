/*
 * Checks that the settings popup, the stored settings and the audio and vibration services stay in
 * step. A control moved by the player writes to the store, reaches the services and raises one
 * popup event; a change made in the store moves the control without an event. The popup follows
 * the store while it is open and catches up when opened again.
 */
#include "ui/settings/SettingsGUI.h"

#include <gtest/gtest.h>

#include <vector>

#include "../ShippedScreenFixture.h"
#include "app/audio/AudioSystem.h"
#include "app/haptics/VibrationManager.h"
#include "app/settings/DataManager.h"
#include "library/gui/GUIController.h"

namespace clackrun::testing {
namespace {

// The shipped settings popup over the real settings store and services.
class SettingsGUITest : public ShippedScreenTest {
protected:
    void SetUp() override {
        ShippedScreenTest::SetUp();
        // Replaces the device call with a counter before the services exist, so no pulse goes
        // uncounted.
        VibrationManager::SetDevicePulse([this] { ++pulses; });
        Spawn<DataManager, AudioSystem, VibrationManager>("Services");
        Step();
    }
    void TearDown() override {
        // The callback captures this and is held statically, so it is cleared before the fixture
        // is destroyed.
        VibrationManager::SetDevicePulse({});
        ShippedScreenTest::TearDown();
    }
    SettingsGUI& Open() {
        SettingsGUI* gui = GUIController::Ins()->Open<SettingsGUI>();
        EXPECT_NE(gui, nullptr);
        // Gives the opening time to finish before a test touches the controls.
        Step(30);
        return *gui;
    }
    // Every event the popup raised, in order.
    void Listen(SettingsGUI& gui) {
        // Values are recorded with six decimals, the format of std::to_string, so 0.6 appears as
        // "music 0.600000".
        gui.onMusicVolumeChanged.Add([this](float v) { heard.push_back("music " + std::to_string(v)); });
        gui.onSoundVolumeChanged.Add([this](float v) { heard.push_back("sound " + std::to_string(v)); });
        gui.onSensitivityChanged.Add([this](float v) { heard.push_back("sensitivity " + std::to_string(v)); });
        gui.onVibrationChanged.Add([this](bool v) { heard.push_back(v ? "vibration on" : "vibration off"); });
    }

    std::vector<std::string> heard;
    int pulses = 0;
};

TEST_F(SettingsGUITest, SlidersStoreTheirValueAndPushItToTheServices) {
    SettingsGUI& gui = Open();
    Listen(gui);
    DataManager& data = *DataManager::Ins();
    AudioSystem& audio = *AudioSystem::Ins();

    gui.musicSlider->SetValue(0);
    EXPECT_EQ(data.MusicVolume(), 0);
    // Volume and the enabled flag move together: zero switches music off, and any of the values
    // above it used here switches it on again.
    EXPECT_FALSE(data.MusicEnabled());
    EXPECT_EQ(audio.MusicVolume(), 0);
    EXPECT_EQ(gui.musicFillBinder->fillImage->fillAmount, 0);
    gui.musicSlider->SetValue(0.6f);
    EXPECT_TRUE(data.MusicEnabled());

    gui.soundSlider->SetValue(0);
    EXPECT_FALSE(data.SoundEnabled());
    // The sound slider also governs the keyboard sounds, which have a flag of their own.
    EXPECT_FALSE(data.KeyboardSoundEnabled());
    EXPECT_EQ(audio.SoundVolume(), 0);

    gui.sensitivitySlider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(data.SensitivitySetting(), 0.8f);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"music 0.000000", "music 0.600000", "sound 0.000000", "sensitivity 0.800000"}));
    // Stored at once: a new start reads them back.
    EXPECT_FLOAT_EQ(prefs->GetFloat(DataKeys::MusicVolume), 0.6f);
}

TEST_F(SettingsGUITest, VibrationOnGivesOneLightPulseAndOffNone) {
    // Starts from off so that the first press is the one that switches on. That press gives the
    // pulse, and the second leaves the count at 1.
    DataManager::Ins()->SetVibrationEnabled(false);
    SettingsGUI& gui = Open();
    Listen(gui);
    EXPECT_FALSE(gui.vibrationToggle.currentState);
    gui.vibrationToggle.button->Press();
    EXPECT_TRUE(DataManager::Ins()->VibrationEnabled());
    EXPECT_EQ(pulses, 1);
    EXPECT_EQ(gui.vibrationToggle.targetImage->sprite.Get(), gui.vibrationToggle.activeSprite.Get());
    gui.vibrationToggle.button->Press();
    EXPECT_FALSE(VibrationManager::Ins()->VibrationEnabled());
    EXPECT_EQ(pulses, 1);
    EXPECT_EQ(gui.vibrationToggle.targetImage->sprite.Get(), gui.vibrationToggle.inactiveSprite.Get());
    EXPECT_EQ(heard, (std::vector<std::string>{"vibration on", "vibration off"}));
}

TEST_F(SettingsGUITest, OpeningAndChangesMadeElsewhereMoveTheControlsSilently) {
    DataManager::Ins()->SetSoundVolume(0.25f);
    SettingsGUI& gui = Open();
    Listen(gui);
    EXPECT_FLOAT_EQ(gui.soundSlider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(gui.soundFillBinder->fillImage->fillAmount, 0.25f);

    // Written to the store, not through the slider. The control and the audio service follow, but
    // no popup event may fire, since listeners would take it for the player's own change.
    DataManager::Ins()->SetMusicVolume(0.4f);
    DataManager::Ins()->SetSensitivitySetting(0.9f);
    EXPECT_FLOAT_EQ(gui.musicSlider->Value(), 0.4f);
    EXPECT_FLOAT_EQ(gui.sensitivitySlider->Value(), 0.9f);
    EXPECT_FLOAT_EQ(AudioSystem::Ins()->MusicVolume(), 0.4f);
    EXPECT_TRUE(heard.empty());

    GUIController::Ins()->Close<SettingsGUI>();
    Step(60);
    EXPECT_FALSE(gui.Owner().ActiveInHierarchy());
    DataManager::Ins()->SetMusicVolume(0.1f);
    EXPECT_FLOAT_EQ(gui.musicSlider->Value(), 0.4f) << "closed, it no longer follows the store";
    // The listeners from before are still attached, so the empty list below also proves that
    // opening moves the sliders silently.
    Open();
    EXPECT_FLOAT_EQ(gui.musicSlider->Value(), 0.1f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SettingsGUITest, AnInvertedBarShowsWhatIsLeft) {
    SettingsGUI& gui = Open();
    SliderImageFillBinderQZL& bar = *gui.soundFillBinder;
    bar.invertFill = true;
    // The bar shows the remainder, 1 - 0.75 = 0.25. The flag is set first so that this change of
    // value already draws it inverted.
    gui.soundSlider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(bar.fillImage->fillAmount, 0.25f);
}

}  // namespace
}  // namespace clackrun::testing
