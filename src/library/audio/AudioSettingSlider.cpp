/*
 * Ties a slider to one group's stored volume and registers the fields of the matching on/off
 * toggle. The settings fill the slider once, at its first frame; after that, values flow from
 * slider to settings.
 */
#include "AudioSettingSlider.h"

#include "library/audio/AudioToggle.h"

namespace clackrun {

void AudioToggle::Describe(Type<AudioToggle>& type) {
    type.Base<SettingToggle>().Field("mixerType", &AudioToggle::mixerType);
}

void AudioSettingSlider::Describe(Type<AudioSettingSlider>& type) {
    type.Base<Component>()
        .Field("mixerType", &AudioSettingSlider::mixerType)
        .Field("slider", &AudioSettingSlider::slider);
}

void AudioSettingSlider::OnFirstFrame() {
    if (!slider) return;
    // The previous listener goes first, so a repeated call does not store each change twice.
    slider->onValueChanged.Remove(changeListener);
    changeListener =
        slider->onValueChanged.Add(*this, [this](float value) { JVAudioSettings::SetVolumn(mixerType, value); });
    slider->SetValueWithoutNotify(JVAudioSettings::GetVolumn(mixerType));
}

void AudioSettingSlider::OnDestroy() {
    if (slider && changeListener) slider->onValueChanged.Remove(changeListener);
    changeListener = 0;
}

}  // namespace clackrun
