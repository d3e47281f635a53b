/*
 * Checks that a toggle shows its stored setting quietly when enabled, and that a click flips it,
 * raises both events and saves the result. MakeVibrate builds the object with listeners attached
 * before it is enabled, so an event raised while enabling would be recorded. The tests then
 * compare the recorded events, the title and the stored number.
 */
#include "library/widgets/ToggleButton.h"

#include <gtest/gtest.h>

#include "../core/LibraryFixture.h"

namespace clackrun::testing {
namespace {

class ToggleButtonTest : public LibraryTest {
protected:
    void TearDown() override {
        // The callback is static and captures this fixture, so it must be cleared before the
        // fixture goes or a later toggle would call into a dead object.
        ToggleButton::OnToggleCallback = {};
        LibraryTest::TearDown();
    }
    // A vibration toggle with one title config, built inactive and then enabled.
    ToggleButton& MakeVibrate() {
        SceneObject& object = SceneObject::Create("Vibrate");
        // Kept inactive until the config and the toggler are in place, since enabling is what
        // reads the stored setting.
        object.SetActive(false);
        object.AddComponent<Button>();
        title = &object.AddComponent<Text>();
        ToggleButton& button = object.AddComponent<ToggleButton>();
        button.configs.push_back({.TitleText = Ref<Text>(*title), .DisableTitle = "Off", .ActiveTitle = "On"});
        object.AddComponent<VibrateToggler>();
        button.OnToggle.Add([this](bool value) { raised.push_back(value); });
        ToggleButton::OnToggleCallback = [this](const std::string& name, bool value) {
            shared.push_back(name + (value ? ":on" : ":off"));
        };
        object.SetActive(true);
        Step();
        return button;
    }

    Text* title = nullptr;
    std::vector<bool> raised;
    std::vector<std::string> shared;
};

TEST_F(ToggleButtonTest, EnablingShowsTheStoredVibrationSettingWithoutRaisingEvents) {
    struct Case {
        const char* stored;  // null: nothing stored
        // A missing value counts as on; of the stored ones only 1 does, so 2 shows off.
        bool shown;
    } cases[] = {{nullptr, true}, {"1", true}, {"0", false}, {"2", false}};
    for (const Case& c : cases) {
        prefs.DeleteKey("can_vibrate");
        if (c.stored) prefs.SetInt("can_vibrate", std::stoi(c.stored));
        ToggleButton& button = MakeVibrate();
        EXPECT_EQ(button.isActive, c.shown) << (c.stored ? c.stored : "missing");
        EXPECT_EQ(title->text, c.shown ? "On" : "Off");
        // Setting the opposite state from code must stay as quiet as enabling; only a click raises
        // events.
        button.SetUp(!c.shown);
        EXPECT_TRUE(raised.empty());
        EXPECT_TRUE(shared.empty());
        SceneObject::Destroy(button.Owner());
        Step();
    }
}

TEST_F(ToggleButtonTest, AClickFlipsRaisesBothEventsAndStoresTheSetting) {
    ToggleButton& button = MakeVibrate();
    button.Owner().GetComponent<Button>()->Press();
    EXPECT_FALSE(button.isActive);
    EXPECT_EQ(raised, std::vector<bool>{false});
    EXPECT_EQ(shared, std::vector<std::string>{"Vibrate:off"});
    EXPECT_EQ(title->text, "Off");
    EXPECT_EQ(prefs.GetInt("can_vibrate", -1), 0);
}

}  // namespace
}  // namespace clackrun::testing
