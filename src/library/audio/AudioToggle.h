#pragma once
// A settings toggle for one mixer group's on/off switch.
#include "library/audio/JVAudioSettings.h"
#include "library/widgets/ToggleButton.h"

namespace clackrun {

class AudioToggle final : public SettingToggle {
public:
    static void Describe(Type<AudioToggle>& type);

    bool StartState() const override { return JVAudioSettings::IsOn(mixerType); }
    void OnToggle(bool value) override { JVAudioSettings::SetOn(mixerType, value); }

    AudioMixerGroupType mixerType = AudioMixerGroupType::Master;
};

}  // namespace clackrun
