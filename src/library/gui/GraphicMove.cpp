/*
 * Moves an element in two phases, a real-time delay and then the tween. Both are kept in
 * moveTween, so KillAnimation stops whichever is running.
 */
#include "GraphicMove.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace clackrun {

void GraphicMove::OnCreate() {
    target = GetComponent<RectTransform>();
}

RectTransform& GraphicMove::Target() {
    if (!target) target = &EnsureRect(Owner());
    return *target;
}

void GraphicMove::PlayAnimation(GraphicState state, std::function<void()> finish) {
    Target().SetAnchoredPosition(GetOpositeConfigs(state).AnchorPosition);
    // Otherwise a delay still pending from an earlier play would start a second move.
    moveTween.Kill();
    const MoveConfigs& to = GetConfigs(state);
    Ref<GraphicMove> self(this);
    // The setting is captured by value, so the move uses the values from when play was called.
    moveTween = Tweens::DelayedCall(delayPlay, [self, to, finish = std::move(finish)] {
        if (!self) return;
        self->moveTween = Tweens::AnchorPos(self->Target(), to.AnchorPosition, to.TimeDo);
        Shape(self->moveTween, to).OnComplete(finish);
    });
    moveTween.SetUpdate(true).SetTarget(Target());
}

void GraphicMove::ApplyConfigs(const MoveConfigs& config) {
    Target().SetAnchoredPosition(config.AnchorPosition);
}

}  // namespace clackrun
