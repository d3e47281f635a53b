#pragma once
// Keeps a filled bar image equal to a slider's value, left to right, or the
// other way round with invertFill.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace clackrun {

class SliderImageFillBinderQZL final : public Component {
public:
    static void Describe(Type<SliderImageFillBinderQZL>& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { Unsubscribe(); }

    void ApplyStaticSetup();
    void RefreshVisual();
    void Subscribe();
    void Unsubscribe();
    void Initialize(Slider* targetSlider, Image* targetFill);

    Ref<Slider> slider;
    Ref<Image> fillImage;
    bool forceHorizontalFilledImage = true;
    bool invertFill = false;

private:
    void HandleSliderValueChanged(float) { RefreshVisual(); }

    Ref<Slider> subscribed;
};

}  // namespace clackrun
