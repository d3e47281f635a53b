/*
 * Declares the fade element and its per-state setting, which adds an alpha to the shared curve and
 * duration.
 */
#pragma once
#include "engine/ui/CanvasGroup.h"
#include "library/gui/BaseGraphicAnim.h"

namespace clackrun {

struct GraphicFadeConfig : GraphicAnimConfigs {
    static void Describe(Type<GraphicFadeConfig>& type) {
        type.Base<GraphicAnimConfigs>().Field("Alpha", &GraphicFadeConfig::Alpha);
    }
    // Both states start at 0, so a template has to set the visible one for the element to appear.
    float Alpha = 0;  // 0..1
};

// Fades the canvas group on its object; no delay.
class GraphicFade final : public GraphicAnim<GraphicFadeConfig> {
public:
    // The base also registers delayPlay, but this class's PlayAnimation doesn't read it.
    static void Describe(Type<GraphicFade>& type) { type.Base<GraphicAnim<GraphicFadeConfig>>(); }

    void OnCreate() override;
    void PlayAnimation(GraphicState state, std::function<void()> finish) override;
    void KillAnimation() override { doingTween.Kill(); }
    void ApplyConfigs(const GraphicFadeConfig& config) override;

private:
    // Use this instead of the field: it looks the group up when the field is empty.
    CanvasGroup& Group();

    Ref<CanvasGroup> group;
    Tween doingTween;
};

}  // namespace clackrun
