/*
 * Decides when looping animations start by themselves, switches groups of them, scrolls a
 * background panel and works out the end points of yoyo moves. OnEnable and OnFirstFrame test
 * opposite conditions, so an automatic start comes from one of them, not both.
 */
#include "LoopingAnim.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace clackrun {

void LoopingAnim::Describe(Type<LoopingAnim>& type) {
    type.Base<Component>()
        .Field("autoPlay", &LoopingAnim::autoPlay)
        .Field("startInEnable", &LoopingAnim::startInEnable)
        .Action("Play", &LoopingAnim::Play)
        .Action("Stop", &LoopingAnim::Stop);
}

void LoopingAnim::OnEnable() {
    if (autoPlay && StartInEnable()) Play();
}

void LoopingAnim::OnFirstFrame() {
    if (autoPlay && !StartInEnable()) Play();
}

void LoopAnimGroup::Describe(Type<LoopAnimGroup>& type) {
    type.Base<Component>()
        .Field("anims", &LoopAnimGroup::anims)
        .Field("isAnimating", &LoopAnimGroup::isAnimating)
        .Action("SetIsAnimating", &LoopAnimGroup::SetIsAnimating);
}

void LoopAnimGroup::SetIsAnimating(bool value) {
    if (value == isAnimating) return;
    // Play and Stop are virtual and may run code that edits anims, so the loop walks a copy. The
    // flag changes only after the loop, so members still see the old state.
    for (const Ref<LoopingAnim>& anim : std::vector<Ref<LoopingAnim>>(anims)) {
        if (LoopingAnim* live = anim.Get()) {
            if (value) {
                live->Play();
            } else {
                live->Stop();
            }
        }
    }
    isAnimating = value;
}

void BGLoop::Describe(Type<BGLoop>& type) {
    type.Base<Component>().Field("timeMove", &BGLoop::timeMove);
}

void BGLoop::OnFirstFrame() {
    RectTransform& rect = EnsureRect(Owner());
    // The target is an absolute position. A panel 800 high starting at y 0 slides to -800 in
    // timeMove seconds, then jumps back to 0.
    loop = Tweens::AnchorPos(rect, {0, -rect.Size().y}, timeMove)
               .SetEase(Ease::Linear)
               .SetUpdate(true)
               .SetLoops(-1, LoopType::Restart);
}

YoyoPath YoyoPath::Make(Vec3 rest, AnimAxis axis, AnimPivot pivot, float distance, bool reverse) {
    YoyoPath path{rest, rest};
    // The enum value picks the vector component; the other two keep their rest values.
    int i = static_cast<int>(axis);
    // With rest 1 and distance 4, Positive gives 1 to 5, Center -1 to 3 and Negative -3 to 1.
    // Reverse swaps the ends, so Positive then runs 5 to 1.
    switch (pivot) {
        case AnimPivot::Positive:
            path.second[i] += distance;
            break;
        case AnimPivot::Center:
            path.first[i] -= distance / 2;
            path.second[i] += distance / 2;
            break;
        case AnimPivot::Negative:
            path.first[i] -= distance;
            break;
    }
    if (reverse) std::swap(path.first, path.second);
    return path;
}

}  // namespace clackrun
