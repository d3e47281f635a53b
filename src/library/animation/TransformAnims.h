#pragma once
// Looping animations of the object's own pose: a swing, a pulse, a spin and a
// shake. The rest pose each one returns to on Stop is taken at creation, or
// given by its settings.
#include "engine/tween/Tween.h"
#include "library/animation/LoopingAnim.h"

namespace clackrun {

// Swings between two local angles for ever, in real time.
class ClockWiseAnimation final : public LoopingAnim {
public:
    static void Describe(Type<ClockWiseAnimation>& type);
    void OnCreate() override;
    void Play() override;
    // Puts the local Z angle back to rootAngle.
    void Stop() override;

    Vec3 StartAngle() const { return reverse ? endAngle : startAngle; }
    Vec3 EndAngle() const { return reverse ? startAngle : endAngle; }

    float timeDo = 0.5f;
    bool reverse = false;
    Vec3 startAngle{0, 0, -15};  // local Euler degrees
    Vec3 endAngle{0, 0, 15};
    Ease ease = Ease::InOutSine;
    float rootAngle = 0;  // local Z degrees at creation

private:
    Sequence currentSeq;
};

// Pulses between two local scales for ever, in real time.
class ScaleAnim final : public LoopingAnim {
public:
    static void Describe(Type<ScaleAnim>& type);
    void Play() override;
    void Stop() override;

    Vec3 originalScale{1, 1, 1};
    Vec3 targetScale{0.9f, 0.9f, 0.9f};
    float time = 0.5f;
    float time2 = 0.5f;

private:
    Sequence seq;
};

// Turns a full circle about each selected local axis per timeDo, for ever.
class SpinningAnim final : public LoopingAnim {
public:
    static void Describe(Type<SpinningAnim>& type);
    void OnCreate() override;
    void Play() override;
    // Back to the rotation at creation.
    void Stop() override;
    static float GetMult(bool reverse) { return reverse ? -1.0f : 1.0f; }

    bool spinX = false, spinY = false, spinZ = false;
    bool reverseX = false, reverseY = false, reverseZ = false;
    bool alwayUpdate = true;  // real time; else game time
    float timeDo = 5;

private:
    Tween playingTween;
    Vec3 rootRotation{0};  // local Euler degrees at creation
};

// Shakes its position for ever in game time, fading out each round.
class ShakingAnim final : public LoopingAnim {
public:
    static void Describe(Type<ShakingAnim>& type);
    void OnCreate() override;
    void Play() override;
    // Back to the local position at creation.
    void Stop() override;

    float timeDo = 0;
    float strength = 0;  // metres, on every axis

private:
    Vec3 rootPosition{0};
    Tween tween;
};

}  // namespace clackrun
