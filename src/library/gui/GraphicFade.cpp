/*
 * Fades by writing the group's alpha at once and then tweening it. Both PlayAnimation and
 * ApplyConfigs reach the group through Group().
 */
#include "GraphicFade.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiTweens.h"

namespace clackrun {

void GraphicFade::OnCreate() {
    group = GetComponent<CanvasGroup>();
}

CanvasGroup& GraphicFade::Group() {
    if (!group) group = GetComponent<CanvasGroup>();
    return *group;  // a fade without a group is a broken template: this throws
}

void GraphicFade::PlayAnimation(GraphicState state, std::function<void()> finish) {
    // With alphas 1 visible and 0 hidden, showing starts from 0 even if an interrupted fade stood
    // at 0.4.
    Group().SetAlpha(GetOpositeConfigs(state).Alpha);
    doingTween = Tweens::Fade(Group(), GetConfigs(state).Alpha, GetConfigs(state).TimeDo);
    Shape(doingTween, GetConfigs(state)).OnComplete(std::move(finish));
}

void GraphicFade::ApplyConfigs(const GraphicFadeConfig& config) {
    Group().SetAlpha(config.Alpha);
}

}  // namespace clackrun
