/*
 * Plays two kinds of one-shot animation and reports their end through a callback. SingleYoyoAnim
 * runs move, rotation and scale tweens side by side under one shared id, so a single kill by id
 * reaches all three, and the move alone carries the callback. SpringAnimation instead chains two
 * scale tweens through one handle, animTween, which passes from the pop-up to the settle when the
 * pop-up completes.
 */
#include "SingleAnimations.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "library/audio/AudioManager.h"

namespace clackrun {

void SingleYoyoAnim::Describe(Type<SingleYoyoAnim>& type) {
    type.Base<SingleAnimation>()
        .Field("closeConfig", &SingleYoyoAnim::closeConfig)
        .Field("openConfig", &SingleYoyoAnim::openConfig)
        .Field("timeOpen", &SingleYoyoAnim::timeOpen);
}

std::string SingleYoyoAnim::toggleID() const {
    // The instance id keeps Stop to this object's own tweens: instance 42 uses toggle_42.
    return "toggle_" + std::to_string(InstanceId());
}

void SingleYoyoAnim::SetConfig(const TransformConfigs& config) {
    config.PasteValueTo(GetTransform());
}

void SingleYoyoAnim::Play(std::function<void()> finish) {
    Ref<SingleYoyoAnim> self(*this);
    // Close starts from the completion of the opening move. If the object is destroyed before
    // that, the Ref comes back null, the close leg is skipped and finish does not run. With
    // timeOpen at 0.1 the two legs take about 0.2 seconds.
    Open([self, finish = std::move(finish)] {
        if (SingleYoyoAnim* live = self.Get()) live->Close(finish);
    });
}

void SingleYoyoAnim::Stop() {
    Tweens::Kill(TweenId(toggleID()));
}

void SingleYoyoAnim::Open(std::function<void()> finish) {
    TweenTo(openConfig, Ease::Unset, std::move(finish));
}

void SingleYoyoAnim::Close(std::function<void()> finish) {
    TweenTo(closeConfig, Ease::InOutSine, std::move(finish));
}

void SingleYoyoAnim::TweenTo(const TransformConfigs& config, Ease rotationEase, std::function<void()> finish) {
    // Has to come before the new tweens are made: they take the same id, so a later Stop would
    // kill them too.
    Stop();
    // All three tweens last timeOpen, so the end of the move stands for the end of the whole pose.
    DoMove(config.Position, std::move(finish));
    Transform& transform = GetTransform();
    Tweens::LocalRotate(transform, config.Angle, timeOpen).SetEase(rotationEase).SetId(toggleID());
    Tweens::Scale(transform, config.Scale, timeOpen).SetEase(Ease::InOutSine).SetId(toggleID());
}

void SingleYoyoAnim::DoMove(Vec3 position, std::function<void()> finish) {
    Tweens::LocalMove(GetTransform(), position, timeOpen)
        .SetEase(Ease::InOutSine)
        .SetId(toggleID())
        .OnComplete([finish = std::move(finish)] {
            if (finish) finish();
        });
}

void SpringAnimation::Describe(Type<SpringAnimation>& type) {
    type.Base<SingleAnimation>()
        .Field("playOnEnable", &SpringAnimation::playOnEnable)
        .Field("timeScaleUp", &SpringAnimation::timeScaleUp)
        .Field("timeScaleDown", &SpringAnimation::timeScaleDown)
        .Field("startScale", &SpringAnimation::startScale)
        .Field("scaleUp", &SpringAnimation::scaleUp)
        .Field("originalScale", &SpringAnimation::originalScale)
        .Field("sound", &SpringAnimation::sound);
}

void SpringAnimation::OnEnable() {
    if (playOnEnable) Play({});
}

void SpringAnimation::Play(std::function<void()> finish) {
    // Completing a pop-up starts its settle: end that too, so the earlier play
    // has finished and nothing runs alongside the new one.
    Stop();
    if (animTween.IsActive()) animTween.Complete();
    if (AudioManager* audio = AudioManager::Ins()) audio->PlaySFX(sound);
    Transform& transform = GetTransform();
    transform.SetLocalScale(startScale);
    Ref<SpringAnimation> self(*this);
    animTween = Tweens::Scale(transform, scaleUp, timeScaleUp)
                    .SetEase(Ease::InOutSine)
                    .SetUpdate(true)
                    .OnComplete([self, finish = std::move(finish)] {
                        SpringAnimation* live = self.Get();
                        if (!live) return;
                        // Storing the settle in animTween keeps IsPlaying true between the two
                        // steps and lets Stop act on whichever one is running.
                        live->animTween = Tweens::Scale(live->GetTransform(), live->originalScale, live->timeScaleDown)
                                              .SetEase(Ease::InOutSine)
                                              .SetUpdate(true)
                                              .OnComplete([finish] {
                                                  if (finish) finish();
                                              });
                    });
}

void SpringAnimation::Stop() {
    if (animTween.IsActive()) animTween.Complete();
}

}  // namespace clackrun
