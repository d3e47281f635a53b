/*
 * Copies a slider's normalized value into an image's fill amount, on creation, on enabling and on
 * each change the slider announces. OnEnable attaches the listener and OnDisable removes it, while
 * Initialize swaps slider and image at run time.
 */
#include "ui/settings/SliderImageFillBinderQZL.h"

#include <algorithm>

namespace clackrun {

void SliderImageFillBinderQZL::Describe(Type<SliderImageFillBinderQZL>& type) {
    type.Base<Component>()
        .Field("slider", &SliderImageFillBinderQZL::slider)
        .Field("fillImage", &SliderImageFillBinderQZL::fillImage)
        .Field("forceHorizontalFilledImage", &SliderImageFillBinderQZL::forceHorizontalFilledImage)
        .Field("invertFill", &SliderImageFillBinderQZL::invertFill)
        .Action("Refresh Visual", &SliderImageFillBinderQZL::RefreshVisual);
}

void SliderImageFillBinderQZL::OnCreate() {
    ApplyStaticSetup();
    RefreshVisual();
}

void SliderImageFillBinderQZL::OnEnable() {
    Subscribe();
    RefreshVisual();
}

void SliderImageFillBinderQZL::ApplyStaticSetup() {
    if (!forceHorizontalFilledImage || !fillImage) return;
    fillImage->type = ImageType::Filled;
    fillImage->fillMethod = FillMethod::Horizontal;
    fillImage->fillOrigin = 0;
}

void SliderImageFillBinderQZL::RefreshVisual() {
    // A slider moved without notice raises no event, so whoever moves it that way must call this.
    if (!slider || !fillImage) return;
    float t = std::clamp(slider->NormalizedValue(), 0.0f, 1.0f);
    // With invertFill a slider at 0.25 fills 0.75 of the image.
    fillImage->SetFillAmount(invertFill ? 1 - t : t);
}

void SliderImageFillBinderQZL::Subscribe() {
    // Dropping the former listener first keeps a repeated call from handling one change twice.
    Unsubscribe();
    if (!slider) return;
    slider->onValueChanged.Add(*this, &SliderImageFillBinderQZL::HandleSliderValueChanged);
    subscribed = slider;
}

void SliderImageFillBinderQZL::Unsubscribe() {
    // Uses the remembered slider, as the slider field may point to another by now.
    if (Slider* s = subscribed.Get())
        s->onValueChanged.Remove(*this, &SliderImageFillBinderQZL::HandleSliderValueChanged);
    subscribed = nullptr;
}

void SliderImageFillBinderQZL::Initialize(Slider* targetSlider, Image* targetFill) {
    Unsubscribe();
    slider = targetSlider;
    fillImage = targetFill;
    ApplyStaticSetup();
    Subscribe();
    RefreshVisual();
}

}  // namespace clackrun
