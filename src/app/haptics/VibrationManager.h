#pragma once
// Short haptic pulses, given only while the player's vibration setting is on.
// It follows DataManager's setting while enabled. The durations only gate the
// pulse: the device's pulse has a fixed length of its own.
#include <functional>

#include "library/core/Singleton.h"

namespace clackrun {

class VibrationManager final : public Singleton<VibrationManager> {
public:
    static void Describe(Type<VibrationManager>& type);

    void PlayLight() { Play(lightDuration); }
    void PlayMedium() { Play(mediumDuration); }
    void PlayHeavy() { Play(heavyDuration); }
    // One device pulse when vibration is on and the duration is above 0.
    void Play(float duration);
    void SetVibrationEnabled(bool enabled) { vibrationEnabled = enabled; }
    bool VibrationEnabled() const { return vibrationEnabled; }

    // The device's vibration call; empty does nothing. Set by whoever owns the device.
    static void SetDevicePulse(std::function<void()> pulse);

    bool vibrationEnabled = true;
    float lightDuration = 0.03f;  // seconds
    float mediumDuration = 0.06f;
    float heavyDuration = 0.1f;
    bool debugLog = false;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void SetUp() override;
};

}  // namespace clackrun
