#pragma once
// Polled cooldowns: a component keeps one as a field and asks Call() (usually
// once a frame), which answers whether the guarded action may run now and
// re-arms the timer when it says yes. A firing re-arms from the moment of the
// poll; missed periods are not caught up. A new timer (nextTime 0) is due at
// the first clock reading above 0.
#include "engine/core/Type.h"
#include "library/core/Pair.h"

namespace clackrun {

class CooldownTimer {
public:
    static void Describe(Type<CooldownTimer>& type) {
        type.Field("fixedTime", &CooldownTimer::fixedTime).Field("unscaledTime", &CooldownTimer::unscaledTime);
    }
    virtual ~CooldownTimer() = default;

    // True, having re-armed, when the clock is strictly past nextTime.
    bool Call();
    bool CanCall() const { return CurrentTime() > nextTime; }
    // An absolute reading of this timer's own clock.
    void SetNextTime(float time) { nextTime = time; }
    // Negative once the timer is due, seconds.
    float GetTimeLeft() const { return nextTime - CurrentTime(); }
    // Seconds on the chosen clock: game or real, of the frame or of the physics step.
    float CurrentTime() const;
    // The base never re-arms by itself.
    virtual void ResetNextTime() {}

    bool fixedTime = false;     // read the clock of the current physics step
    bool unscaledTime = false;  // read real time instead of game time

protected:
    float nextTime = 0;  // seconds on this timer's clock
};

class FixedCooldownTimer : public CooldownTimer {
public:
    static void Describe(Type<FixedCooldownTimer>& type) {
        type.Base<CooldownTimer>().Field("timeDelay", &FixedCooldownTimer::timeDelay_);
    }
    FixedCooldownTimer() = default;
    explicit FixedCooldownTimer(float timeDelay) : timeDelay_(timeDelay) {}

    float TimeDelay() const { return timeDelay_; }
    // The new delay counts from the next re-arm; an armed timer keeps its nextTime.
    void SetTimeDelay(float time) { timeDelay_ = time; }
    void SetDelayTime(float time) { timeDelay_ = time; }
    void ResetNextTime() override { nextTime = CurrentTime() + timeDelay_; }

private:
    float timeDelay_ = 0;  // seconds
};

// A delay drawn from the shared generator between two bounds, both included.
class RandomCooldownTimer : public CooldownTimer {
public:
    static void Describe(Type<RandomCooldownTimer>& type) {
        type.Base<CooldownTimer>()
            .Field("timeDelayMin", &RandomCooldownTimer::timeDelayMin_)
            .Field("timeDelayMax", &RandomCooldownTimer::timeDelayMax_);
    }
    RandomCooldownTimer() = default;
    RandomCooldownTimer(float timeDelayMin, float timeDelayMax)
        : timeDelayMin_(timeDelayMin), timeDelayMax_(timeDelayMax) {}
    explicit RandomCooldownTimer(Pair<float, float> config) : RandomCooldownTimer(config.First, config.Second) {}

    float TimeDelayMin() const { return timeDelayMin_; }
    float TimeDelayMax() const { return timeDelayMax_; }
    void SetTime(float timeMin, float timeMax) {
        timeDelayMin_ = timeMin;
        timeDelayMax_ = timeMax;
    }
    void SetConfig(Pair<float, float> config) { SetTime(config.First, config.Second); }
    void ResetNextTime() override;

private:
    float timeDelayMin_ = 0;  // seconds
    float timeDelayMax_ = 0;
};

}  // namespace clackrun
