#pragma once
// A settings slider for one mixer group's volume. It shows the group's volume
// before its first frame and stores every change the player makes; showing
// the value stores nothing, so a switched-off group keeps its volume.
#include "engine/ui/Slider.h"
#include "library/audio/JVAudioSettings.h"

namespace clackrun {

class AudioSettingSlider final : public Component {
public:
    static void Describe(Type<AudioSettingSlider>& type);

    void OnFirstFrame() override;
    void OnDestroy() override;

    AudioMixerGroupType mixerType = AudioMixerGroupType::Master;
    Ref<Slider> slider;

private:
    Event<float>::Id changeListener = 0;
};

}  // namespace clackrun
