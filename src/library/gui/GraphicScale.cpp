/*
 * Plays a scale animation as two tweens held one after the other in doingTween, first a delay and
 * then the scaling itself, so KillAnimation stops whichever is running.
 */
#include "GraphicScale.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace clackrun {

void GraphicScale::PlayAnimation(GraphicState state, std::function<void()> finish) {
    if (!mustWait && finish) finish();
    // Jumps to the opposite state's scale before the delay, so the object waits in its starting
    // pose.
    GetTransform().SetLocalScale(GetOpositeConfigs(state).Scale);
    doingTween.Kill();
    const ScaleConfigs& to = GetConfigs(state);
    Ref<GraphicScale> self(this);
    bool wait = mustWait;
    doingTween = Tweens::DelayedCall(delayPlay, [self, to, wait, finish = std::move(finish)] {
        // The object may have been destroyed during the delay.
        if (!self) return;
        self->doingTween = Tweens::Scale(self->GetTransform(), to.Scale, to.TimeDo);
        Shape(self->doingTween, to);
        if (wait) self->doingTween.OnComplete(finish);
    });
    doingTween.SetUpdate(true).SetTarget(GetTransform());
}

void GraphicScale::ApplyConfigs(const ScaleConfigs& config) {
    GetTransform().SetLocalScale(config.Scale);
}

}  // namespace clackrun
