/*
 * Gates haptic pulses behind the player's setting and hands them to a device callback shared by
 * the whole process. The setting is read at set-up and again on enabling, then followed through a
 * change event until the component is disabled.
 */
#include "VibrationManager.h"

#include "app/settings/DataManager.h"
#include "engine/core/Log.h"

namespace clackrun {

namespace {

// A function-local static is built on first use, so the callback can be set whatever the order in
// which globals are initialised.
std::function<void()>& DevicePulse() {
    static std::function<void()> pulse;
    return pulse;
}

}  // namespace

void VibrationManager::Describe(Type<VibrationManager>& type) {
    type.Base<Component>()
        .Field("vibrationEnabled", &VibrationManager::vibrationEnabled)
        .Field("lightDuration", &VibrationManager::lightDuration)
        .Field("mediumDuration", &VibrationManager::mediumDuration)
        .Field("heavyDuration", &VibrationManager::heavyDuration)
        .Field("debugLog", &VibrationManager::debugLog)
        .Action("PlayLight", &VibrationManager::PlayLight);
}

void VibrationManager::SetDevicePulse(std::function<void()> pulse) {
    DevicePulse() = std::move(pulse);
}

void VibrationManager::SetUp() {
    if (DataManager* settings = DataManager::Ins()) vibrationEnabled = settings->VibrationEnabled();
}

void VibrationManager::OnEnable() {
    DataManager::OnChangeVibration.AddOnce(*this, &VibrationManager::SetVibrationEnabled);
    if (DataManager* settings = DataManager::Ins()) vibrationEnabled = settings->VibrationEnabled();
}

void VibrationManager::OnDisable() {
    DataManager::OnChangeVibration.Remove(*this, &VibrationManager::SetVibrationEnabled);
}

void VibrationManager::Play(float duration) {
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // durations.
    if (!vibrationEnabled || !(duration > 0)) return;
    if (debugLog) Log::Info("[VibrationManager] Vibrate {}s", duration);
    // Calling an empty std::function throws, so the callback is tested first.
    if (DevicePulse()) DevicePulse()();
}

}  // namespace clackrun
