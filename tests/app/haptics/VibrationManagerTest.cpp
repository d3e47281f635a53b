/*
 * Counts device pulses to check that VibrationManager obeys the stored setting, and that it
 * follows later changes only while enabled.
 */
#include "app/haptics/VibrationManager.h"

#include <gtest/gtest.h>

#include "../AppFixture.h"
#include "app/settings/DataManager.h"

namespace clackrun::testing {
namespace {

TEST_F(AppTest, VibrationFollowsTheSettingAndGatesThePulse) {
    int pulses = 0;
    VibrationManager::SetDevicePulse([&] { ++pulses; });
    store->SetInt(DataKeys::VibrationEnabled, 0);
    DataManager& settings = SceneObject::Create("Settings").AddComponent<DataManager>();
    VibrationManager& haptics = SceneObject::Create("Haptics").AddComponent<VibrationManager>();
    EXPECT_FALSE(haptics.VibrationEnabled());
    haptics.PlayLight();
    EXPECT_EQ(pulses, 0);

    settings.SetVibrationEnabled(true);
    haptics.PlayLight();
    haptics.PlayHeavy();
    haptics.Play(0);
    // The light and heavy calls pulse once each; Play(0) adds none.
    EXPECT_EQ(pulses, 2);

    haptics.SetEnabled(false);  // no longer follows
    settings.SetVibrationEnabled(false);
    EXPECT_TRUE(haptics.VibrationEnabled());
    haptics.SetEnabled(true);  // reads the setting again
    EXPECT_FALSE(haptics.VibrationEnabled());
    // The pulse is static and refers to the local counter, so it must be cleared before that
    // counter goes out of scope.
    VibrationManager::SetDevicePulse({});
}

}  // namespace
}  // namespace clackrun::testing
