#pragma once
// The runner's record of one tween, and the timeline every kind shares. Only
// the tween folder uses it; game code holds Tween handles.
//
// A record lives in its runner from creation until the runner's next update
// after the tween has ended. It dies (its handles read as none) the moment it
// ends, but its memory stays until that update, so a callback may end the very
// tween that is calling it.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace clackrun {

class TweenRunner;

namespace detail {

class SequenceCore;

class TweenCore : public Object {
public:
    explicit TweenCore(TweenRunner& runner) : runner(&runner) {}
    ~TweenCore() override = default;

    // Settings.
    double duration = 0;  // one loop, seconds (a speed while speedBased, until the start)
    double delay = 0;     // seconds
    int loops = 1;        // -1 for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    EaseCurve curve;  // wins over ease when set
    bool realTime = false;
    bool relative = false;
    bool from = false;
    bool speedBased = false;
    TweenId id;
    Ref<Object> target;
    bool hasTarget = false;

    using SharedCallback = std::shared_ptr<const TweenCallback>;
    SharedCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    TweenRunner* runner;
    SequenceCore* parent = nullptr;  // set once the tween belongs to a sequence
    bool started = false;            // start values read
    bool playing = true;
    bool dead = false;
    double delayElapsed = 0;
    double position = 0;    // seconds, loops included, delay excluded
    double localTime = -1;  // as a sequence child: the time its sequence last gave it, delay included
    int completedLoops = 0;
    std::vector<std::pair<uint64_t, TweenCallback>> endListeners;
    uint64_t nextListener = 1;

    int EffectiveLoops() const;
    // Loops included; infinity for endless loops.
    double FullDuration() const;

    // Top-level: runs the delay, then moves on by seconds.
    void Advance(double seconds);
    // Moves to a time, loops included and delay excluded, raising what it crosses.
    void MoveTo(double to);
    // As a sequence child: moves to a time that includes the delay.
    void MoveLocal(double t);
    void CompleteNow();
    void RestartNow();
    // Ends the tween. With callbacks, OnKill runs; end listeners always do.
    void Die(bool callbacks);

    // Runs a callback, logging what it throws. False once the tween has died.
    bool Fire(const SharedCallback& callback);

protected:
    // Reads the start values. Throwing kills the tween.
    virtual void Startup() {}
    // Shows loop `loop` at eased progress `eased` (usually 0..1).
    virtual void Render(int loop, double eased) = 0;
    virtual void OnDie() {}

private:
    bool EnsureStarted();
    void RenderAt(int loop, double t);
    int LoopsFinishedAt(double to, bool atEnd) const;
};

// A timeline of child tweens and callbacks.
class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(TweenRunner& runner);

    struct Item {
        double start = 0;
        TweenCore* tween = nullptr;  // or a callback
        SharedCallback callback;
    };

    // False, with a warning, when the sequence has already run.
    bool CanChange(const char* what) const;
    bool Adopt(TweenCore* child);  // takes a fresh tween; false if it cannot
    void Place(Item item);
    void Shift(double seconds);
    double ChildLength(const TweenCore& child) const;

    std::vector<Item> items;
    double lastStart = 0;  // where Join places

protected:
    void Render(int loop, double eased) override;
    void OnDie() override;

private:
    void SeekForward(double from, double to);
    void SeekBackward(double from, double to);

    double seekTime_ = 0;
    int renderedLoop_ = -1;
    bool zeroFired_ = false;
};

}  // namespace detail
}  // namespace clackrun
