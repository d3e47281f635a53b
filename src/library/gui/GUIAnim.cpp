/*
 * Plays a screen's element animations in parallel and joins their ends into one callback. PlayAnim
 * either jumps the elements to the state or starts each of them with the same tick, which counts
 * down to the final finish.
 */
#include "GUIAnim.h"

#include <memory>

#include "engine/scene/SceneObject.h"

namespace clackrun {

void GUIAnim::Describe(Type<GUIAnim>& type) {
    type.Base<Component>()
        .Field("animatingInteractable", &GUIAnim::animatingInteractable)
        .Field("skipOpenAnim", &GUIAnim::skipOpenAnim)
        .Field("skipCloseAnim", &GUIAnim::skipCloseAnim);
}

void GUIAnim::OnCreate() {
    anims.clear();
    for (BaseGraphicAnim* anim : Owner().GetComponentsInChildren<BaseGraphicAnim>(false)) {
        if (anim->ControlByGUIAnim) anims.emplace_back(anim);
    }
    group = GetComponent<CanvasGroup>();
}

bool GUIAnim::NeedPlayAnim(GraphicState state) const {
    if (anims.empty()) return false;
    if (state == GraphicState::Visible) return !skipOpenAnim;
    if (state == GraphicState::Hidden) return !skipCloseAnim;
    return true;
}

void GUIAnim::PlayAnim(GraphicState state, std::function<void()> finish) {
    if (!NeedPlayAnim(state)) {
        for (const Ref<BaseGraphicAnim>& anim : anims) {
            if (anim) anim->SetState(state);
        }
        if (finish) finish();
        return;
    }
    // Shared because each element gets its own copy of tick. With three elements, one of them
    // dead, the count goes 3 to 2 in the loop and reaches 0 when the second live one ends.
    auto countdown = std::make_shared<int>(static_cast<int>(anims.size()));
    if (group) group->interactable = animatingInteractable;
    Ref<GUIAnim> self(this);
    auto tick = [self, countdown, finish = std::move(finish)] {
        if (--*countdown != 0) return;
        // The screen may be destroyed before the last element ends; the group is then left alone,
        // but finish still runs.
        if (self && self->group) self->group->interactable = true;
        if (finish) finish();
    };
    for (const Ref<BaseGraphicAnim>& anim : anims) {
        if (!anim) {
            tick();  // an element that died still counts as ended
            continue;
        }
        // A killed element never ticks its old countdown, so that one can't reach 0 and call the
        // earlier finish.
        anim->KillAnimation();
        anim->PlayAnimation(state, tick);
    }
}

}  // namespace clackrun
