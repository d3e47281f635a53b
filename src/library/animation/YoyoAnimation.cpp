/*
 * Moves an object back and forth along a local axis with a routine that awaits one tween at a
 * time. Each class's IEYoyo places the object on the first point, waits out the delay, then loops
 * over Leg, which hands its settings to the shared MoveLeg. The running tween is also kept in
 * playingTween, so that Stop can reach it from outside the routine. Stop has to end both the tween
 * and the routine.
 */
#include "YoyoAnimation.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "library/extensions/GizmosExtension.h"

namespace clackrun {

namespace {
// One leg of a yoyo: the move, then the stay when there is one.
Routine MoveLeg(Transform& transform, Tween& playing, Vec3 target, float duration, Ease ease, bool realTime,
                bool useStay, float stay) {
    // The transform and playing are held by reference across frames, so both must outlive this
    // routine.
    Tween move = Tweens::LocalMove(transform, target, duration).SetEase(ease).SetUpdate(realTime);
    playing = move;
    // Waits on its own copy of the handle, so putting another tween in playing does not change
    // what is awaited. The wait ends once the move is inactive, whatever ended it, so killing the
    // tween is no way to halt the loop.
    auto moved = [move] { return !move.IsActive(); };
    co_await Wait::Until(moved);
    if (!useStay) co_return;
    if (realTime) {
        co_await Wait::RealSeconds(stay);
    } else {
        co_await Wait::Seconds(stay);
    }
}

Wait::Awaiter Delay(float seconds, bool realTime) {
    return realTime ? Wait::RealSeconds(seconds) : Wait::Seconds(seconds);
}
}  // namespace

// The settings both yoyos share.
template <class T>
static Type<T>& DescribeYoyo(Type<T>& type) {
    // The two classes have no common base that holds these settings, so T must declare every
    // member named here. The type is returned so that a caller can add fields of its own.
    return type.template Base<LoopingAnim>()
        .Field("reverse", &T::reverse)
        .Field("distance", &T::distance)
        .Field("timeDo1", &T::timeDo1)
        .Field("timeDo2", &T::timeDo2)
        .Field("timeDelay", &T::timeDelay)
        .Field("useStay", &T::useStay)
        .Field("timeStay1", &T::timeStay1)
        .Field("timeStay2", &T::timeStay2)
        .Field("gizmosSize", &T::gizmosSize)
        .Field("ease", &T::ease)
        .Field("axis", &T::axis)
        .Field("pivot", &T::pivot)
        .Field("alwayUpdate", &T::alwayUpdate)
        .Action("DrawGizmos", &T::DrawGizmos);
}

void ComplexYoyoAnimation::Describe(Type<ComplexYoyoAnimation>& type) {
    DescribeYoyo(type);
}

void ComplexYoyoAnimation::OnCreate() {
    GetMovePath();
}

YoyoPath ComplexYoyoAnimation::GetMovePath() {
    // The first call fixes the path, and later changes to distance, axis, pivot or reverse do not
    // reach it. OnCreate makes that call so that the path is taken before Play moves the object.
    if (!hasSavePath) {
        savePath = YoyoPath::Make(GetTransform().LocalPosition(), axis, pivot, distance, reverse);
        hasSavePath = true;
    }
    return savePath;
}

void ComplexYoyoAnimation::Play() {
    StartRoutine(IEYoyo());
}

void ComplexYoyoAnimation::Stop() {
    playingTween.Kill();
    StopAllRoutines();
}

Routine ComplexYoyoAnimation::Leg(Vec3 target, float duration, float stay) {
    co_await MoveLeg(GetTransform(), playingTween, target, duration, ease, alwayUpdate, useStay, stay);
}

Routine ComplexYoyoAnimation::IEYoyo() {
    YoyoPath path = GetMovePath();
    GetTransform().SetLocalPosition(path.first);
    co_await Delay(timeDelay, alwayUpdate);
    while (true) {
        // With timeDo1 at 1, timeDo2 at 3 and reverse set, this leg takes 3 seconds and the one
        // back takes 1.
        co_await Leg(path.second, TimeDo1(), TimeStay1());
        co_await Leg(path.first, TimeDo2(), TimeStay2());
    }
}

void ComplexYoyoAnimation::DrawGizmos() {
    Transform* parent = GetTransform().Parent();
    // The path is in the parent's space, so without a parent there is nothing to place it through
    // and nothing is drawn.
    if (!parent) return;
    YoyoPath path = GetMovePath();
    Vec3 a = parent->TransformPoint(path.first);
    Vec3 b = parent->TransformPoint(path.second);
    // The gizmo colour is shared by other drawing code, so it is put back at the end.
    Color previous = LineGizmos::color;
    LineGizmos::DrawLine(a, b);
    LineGizmos::color = Color::Yellow();
    LineGizmos::DrawSphere(a, gizmosSize + 0.2f);
    LineGizmos::color = Color::Green();
    LineGizmos::DrawSphere(b, gizmosSize);
    LineGizmos::color = previous;
}

void YoYoAnimation::Describe(Type<YoYoAnimation>& type) {
    DescribeYoyo(type).Field("restart", &YoYoAnimation::restart);
}

void YoYoAnimation::OnCreate() {
    root = GetTransform().LocalPosition();
}

YoyoPath YoYoAnimation::GetMovePath() const {
    return YoyoPath::Make(GetTransform().LocalPosition(), axis, pivot, distance, reverse);
}

void YoYoAnimation::Play() {
    StartRoutine(IEYoyo());
}

void YoYoAnimation::Stop() {
    playingTween.Kill();
    // Keeping the glide in playingTween lets the next Play kill it before it sets the position.
    playingTween = Tweens::LocalMove(GetTransform(), root, timeDo1).SetEase(ease).SetUpdate(alwayUpdate);
    StopAllRoutines();
}

Routine YoYoAnimation::Leg(Vec3 target, float duration, float stay) {
    co_await MoveLeg(GetTransform(), playingTween, target, duration, ease, alwayUpdate, useStay, stay);
}

Routine YoYoAnimation::IEYoyo() {
    playingTween.Kill();
    // GetMovePath measures from the current position, so the object must be at root first. A Play
    // during the glide home would otherwise build its path from a point off the rest position.
    GetTransform().SetLocalPosition(root);
    YoyoPath path = GetMovePath();
    GetTransform().SetLocalPosition(path.first);
    co_await Delay(timeDelay, alwayUpdate);
    while (true) {
        if (restart) GetTransform().SetLocalPosition(path.first);
        co_await Leg(path.second, timeDo1, timeStay1);
        // With restart set the return leg is skipped, so timeDo2 and timeStay2 have no effect.
        if (restart) continue;
        co_await Leg(path.first, timeDo2, timeStay2);
    }
}

void YoYoAnimation::DrawGizmos() {
    Transform* parent = GetTransform().Parent();
    if (!parent) return;
    YoyoPath path = GetMovePath();
    LineGizmos::DrawSphere(parent->TransformPoint(path.first), gizmosSize);
    LineGizmos::DrawSphere(parent->TransformPoint(path.second), gizmosSize);
}

}  // namespace clackrun
