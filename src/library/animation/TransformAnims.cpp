/*
 * Drives endless tweens on the object's own transform and returns it to a rest pose on Stop. Play
 * keeps its tween or sequence in a member, and Stop kills that handle before it writes the rest
 * pose, since a running tween would write over it. The swing, the spin and the shake read their
 * rest pose in OnCreate, which therefore has to run before Play moves the object; the pulse rests
 * at its originalScale setting.
 */
#include "TransformAnims.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "library/core/TransformExtension.h"

namespace clackrun {

void ClockWiseAnimation::Describe(Type<ClockWiseAnimation>& type) {
    type.Base<LoopingAnim>()
        .Field("timeDo", &ClockWiseAnimation::timeDo)
        .Field("reverse", &ClockWiseAnimation::reverse)
        .Field("startAngle", &ClockWiseAnimation::startAngle)
        .Field("endAngle", &ClockWiseAnimation::endAngle)
        .Field("ease", &ClockWiseAnimation::ease)
        .Field("rootAngle", &ClockWiseAnimation::rootAngle);
}

void ClockWiseAnimation::OnCreate() {
    rootAngle = GetTransform().LocalEulerAngles().z;
}

void ClockWiseAnimation::Play() {
    Transform& transform = GetTransform();
    transform.SetLocalEulerAngles(StartAngle());
    // The second leg ends where the first begins, so the loop repeats without a jump. With the
    // defaults, z goes from -15 to 15 and back in 1 second; with reverse set it starts at 15
    // instead.
    currentSeq = Tweens::Sequence()
                     .Append(Tweens::LocalRotate(transform, EndAngle(), timeDo).SetEase(ease))
                     .Append(Tweens::LocalRotate(transform, StartAngle(), timeDo).SetEase(ease))
                     .SetLoops(-1)
                     .SetUpdate(true)
                     .SetTarget(transform);
}

void ClockWiseAnimation::Stop() {
    currentSeq.Kill();
    TransformExtension::SetLocalEulerAngleZ(GetTransform(), rootAngle);
}

void ScaleAnim::Describe(Type<ScaleAnim>& type) {
    type.Base<LoopingAnim>()
        .Field("originalScale", &ScaleAnim::originalScale)
        .Field("targetScale", &ScaleAnim::targetScale)
        .Field("time", &ScaleAnim::time)
        .Field("time2", &ScaleAnim::time2);
}

void ScaleAnim::Play() {
    Transform& transform = GetTransform();
    transform.SetLocalScale(originalScale);
    // The two legs have separate times, so the pulse can be uneven: time 0.2 and time2 0.8 give a
    // quick change and a slow return within 1 second.
    seq = Tweens::Sequence()
              .Append(Tweens::Scale(transform, targetScale, time).SetEase(Ease::InOutSine))
              .Append(Tweens::Scale(transform, originalScale, time2).SetEase(Ease::InOutSine))
              .SetLoops(-1)
              .SetUpdate(true)
              .SetTarget(transform);
}

void ScaleAnim::Stop() {
    seq.Kill();
    GetTransform().SetLocalScale(originalScale);
}

void SpinningAnim::Describe(Type<SpinningAnim>& type) {
    type.Base<LoopingAnim>()
        .Field("spinX", &SpinningAnim::spinX)
        .Field("spinY", &SpinningAnim::spinY)
        .Field("spinZ", &SpinningAnim::spinZ)
        .Field("reverseX", &SpinningAnim::reverseX)
        .Field("reverseY", &SpinningAnim::reverseY)
        .Field("reverseZ", &SpinningAnim::reverseZ)
        .Field("alwayUpdate", &SpinningAnim::alwayUpdate)
        .Field("timeDo", &SpinningAnim::timeDo);
}

void SpinningAnim::OnCreate() {
    rootRotation = GetTransform().LocalEulerAngles();
}

void SpinningAnim::Play() {
    // The turn is added to the rotation the object has at the start, so a Play in mid-spin must
    // first go back to rootRotation.
    Stop();
    // For example, spinY with reverseY gives (0, -360, 0), which at a timeDo of 5 is 72 degrees a
    // second. The linear ease below keeps that speed even where one loop meets the next.
    Vec3 turn(spinX ? 360 * GetMult(reverseX) : 0, spinY ? 360 * GetMult(reverseY) : 0,
              spinZ ? 360 * GetMult(reverseZ) : 0);
    playingTween = Tweens::LocalRotate(GetTransform(), turn, timeDo, RotateMode::LocalAxisAdd)
                       .SetEase(Ease::Linear)
                       .SetLoops(-1, LoopType::Incremental)
                       .SetUpdate(alwayUpdate);
}

void SpinningAnim::Stop() {
    playingTween.Kill();
    GetTransform().SetLocalEulerAngles(rootRotation);
}

void ShakingAnim::Describe(Type<ShakingAnim>& type) {
    type.Base<LoopingAnim>().Field("timeDo", &ShakingAnim::timeDo).Field("strength", &ShakingAnim::strength);
}

void ShakingAnim::OnCreate() {
    rootPosition = GetTransform().LocalPosition();
}

void ShakingAnim::Play() {
    tween =
        Tweens::ShakePosition(GetTransform(), timeDo, Vec3(strength), 10, 90, true).SetEase(Ease::Linear).SetLoops(-1);
}

void ShakingAnim::Stop() {
    tween.Kill();
    // The kill can catch the object away from its rest position, so the position is written back.
    GetTransform().SetLocalPosition(rootPosition);
}

}  // namespace clackrun
