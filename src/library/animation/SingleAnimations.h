#pragma once
// One-shot animations that report their end: a pop out to an open pose and
// back, and a springy scale bump with a sound.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/tween/Tween.h"
#include "library/animation/LoopingAnim.h"
#include "library/toggler/BaseToggler.h"

namespace clackrun {

// Moves, turns and scales to openConfig and back to closeConfig, in game time.
// Starts in its close pose.
class SingleYoyoAnim final : public SingleAnimation {
public:
    static void Describe(Type<SingleYoyoAnim>& type);
    void OnFirstFrame() override { SetConfig(closeConfig); }

    // Open, then Close, then finish.
    void Play(std::function<void()> finish) override;
    void Stop() override;
    void Open(std::function<void()> finish);
    void Close(std::function<void()> finish);
    // The whole pose at once.
    void SetConfig(const TransformConfigs& config);
    // finish runs when the move ends.
    void DoMove(Vec3 position, std::function<void()> finish);
    std::string toggleID() const;

    TransformConfigs closeConfig;
    TransformConfigs openConfig;
    float timeOpen = 0.1f;

private:
    void TweenTo(const TransformConfigs& config, Ease rotationEase, std::function<void()> finish);
};

// Pops the scale up and settles it back, in real time.
class SpringAnimation final : public SingleAnimation {
public:
    static void Describe(Type<SpringAnimation>& type);
    void OnEnable() override;

    // Ends an earlier play first (its finish runs), then starts from startScale.
    void Play(std::function<void()> finish) override;
    // Completes the running step at once: a pop-up jumps to scaleUp and starts
    // settling; a settle jumps to originalScale and runs its finish.
    void Stop() override;
    bool IsPlaying() const { return animTween.IsActive(); }

    bool playOnEnable = false;
    float timeScaleUp = 0.1f;
    float timeScaleDown = 0.2f;
    Vec3 startScale{1, 1, 1};
    Vec3 scaleUp{1.2f, 1.2f, 1.2f};
    Vec3 originalScale{1, 1, 1};
    Ref<AudioClip> sound;

private:
    Tween animTween;
};

}  // namespace clackrun
