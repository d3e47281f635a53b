#pragma once
// Two back-and-forth movers along one local axis.
//
// ComplexYoyoAnimation fixes its path at creation, so moving the object later
// does not move the path; reversed, it also swaps the two legs' timings.
// YoYoAnimation restarts from its rest position (taken at creation) on every
// enable and every Play; with restart set it only ever moves from the first
// point to the second, jumping back each time.
#include "engine/tween/Tween.h"
#include "library/animation/LoopingAnim.h"

namespace clackrun {

class ComplexYoyoAnimation final : public LoopingAnim {
public:
    static void Describe(Type<ComplexYoyoAnimation>& type);

    void OnCreate() override;
    void Play() override;
    void Stop() override;
    YoyoPath GetMovePath();
    // The path as spheres joined by a line, first point yellow and larger.
    void DrawGizmos();

    float TimeDo1() const { return reverse ? timeDo2 : timeDo1; }
    float TimeDo2() const { return reverse ? timeDo1 : timeDo2; }
    float TimeStay1() const { return reverse ? timeStay2 : timeStay1; }
    float TimeStay2() const { return reverse ? timeStay1 : timeStay2; }

    bool reverse = false;
    float distance = 0.1f;  // metres
    float timeDo1 = 1;
    float timeDo2 = 1;
    float timeDelay = 0;
    bool useStay = false;
    float timeStay1 = 0;
    float timeStay2 = 0;
    float gizmosSize = 0.1f;
    Ease ease = Ease::InOutSine;
    AnimAxis axis = AnimAxis::Y;
    AnimPivot pivot = AnimPivot::Positive;
    bool alwayUpdate = true;  // real time; else game time

private:
    Routine IEYoyo();
    Routine Leg(Vec3 target, float duration, float stay);

    Tween playingTween;
    YoyoPath savePath;
    bool hasSavePath = false;
};

class YoYoAnimation final : public LoopingAnim {
public:
    static void Describe(Type<YoYoAnimation>& type);

    bool MustStartInEnable() const override { return true; }
    void OnCreate() override;
    void Play() override;
    // Glides back to the rest position over timeDo1.
    void Stop() override;
    // From the object's current local position.
    YoyoPath GetMovePath() const;
    // The path's points as spheres, placed through the parent.
    void DrawGizmos();

    bool reverse = false;
    bool restart = false;
    float distance = 0.1f;  // metres
    float timeDo1 = 1;
    float timeDo2 = 1;
    float timeDelay = 0;
    bool useStay = false;
    float timeStay1 = 0;
    float timeStay2 = 0;
    float gizmosSize = 0.1f;
    Ease ease = Ease::InOutSine;
    AnimAxis axis = AnimAxis::Y;
    AnimPivot pivot = AnimPivot::Positive;
    bool alwayUpdate = true;

private:
    Routine IEYoyo();
    Routine Leg(Vec3 target, float duration, float stay);

    Tween playingTween;
    Vec3 root{0};
};

}  // namespace clackrun
