/*
 * Moves an icon in up to two stages that share one tween slot. Jump hops it to a random nearby
 * point, and JumpFade and JumpMove give Jump a completion callback that puts the second stage into
 * the same slot. Starting a new Jump kills whichever stage the slot holds. The callbacks reach the
 * icon through a Ref and still call finish when it is gone.
 */
#include "JumpIcon.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "library/core/TransformExtension.h"

namespace clackrun {

void JumpIcon::Describe(Type<JumpIcon>& type) {
    type.Base<RecyclableObject>()
        .Field("iconImage", &JumpIcon::iconImage)
        .Field("jumpPower", &JumpIcon::jumpPower)
        .Field("jumpRange", &JumpIcon::jumpRange);
}

void JumpIcon::SetIcon(Ref<Sprite> icon, bool setNative) {
    if (!iconImage) return;
    iconImage->sprite = icon;
    if (setNative) iconImage->SetNativeSize();
}

void JumpIcon::SetSize(glm::vec2 size) {
    if (!iconImage) return;
    if (auto* rect = iconImage->Owner().GetComponent<RectTransform>()) rect->SetSizeDelta(size);
}

void JumpIcon::Jump(Vec3 initPos, float timeJump, std::function<void()> finish) {
    // A finished JumpFade leaves the image at alpha 0, and pooled icons are used again, so each
    // hop first restores full opacity.
    if (iconImage) iconImage->SetAlpha(1);
    GetTransform().SetPosition(initPos);
    // The zero Z range keeps the landing at the start's depth. With the default jumpRange of 100,
    // a start at x = 300 lands between x = 200 and x = 400.
    Vec3 landing = Vector3Extension::GetRandomInRange(initPos, jumpRange, jumpRange, 0);
    tween.Kill();
    tween = Tweens::Jump(GetTransform(), landing, jumpPower, 1, timeJump).SetUpdate(true);
    if (finish) tween.OnComplete(std::move(finish));
}

void JumpIcon::JumpFade(Vec3 initPos, float timeJump, float timeFade, std::function<void()> finish) {
    Ref<JumpIcon> self(*this);
    Jump(initPos, timeJump, [self, timeFade, finish = std::move(finish)] {
        JumpIcon* icon = self.Get();
        // With no image there is nothing to fade, so finish runs right after the hop without
        // waiting for timeFade.
        if (!icon || !icon->iconImage) {
            if (finish) finish();
            return;
        }
        Ref<Image> image = icon->iconImage;
        icon->tween = Tweens::Float(image->color.a, 0, timeFade,
                                    [image](float a) {
                                        // The image can be destroyed during the fade, so the
                                        // handle is tested on every step.
                                        if (image) image->SetAlpha(a);
                                    })
                          .SetUpdate(true)
                          .OnComplete([finish] {
                              if (finish) finish();
                          });
    });
}

void JumpIcon::JumpMove(Vec3 initPos, Vec3 targetPos, float timeJump, float timeMove, std::function<void()> finish) {
    Ref<JumpIcon> self(*this);
    Jump(initPos, timeJump, [self, targetPos, timeMove, finish = std::move(finish)] {
        JumpIcon* icon = self.Get();
        if (!icon) {
            if (finish) finish();
            return;
        }
        // Starts from wherever the hop ended, so the whole trip takes timeJump + timeMove.
        icon->tween = Tweens::Move(icon->GetTransform(), targetPos, timeMove).SetUpdate(true).OnComplete([finish] {
            if (finish) finish();
        });
    });
}

}  // namespace clackrun
