#pragma once
// Owns and advances every tween. The game installs one into the runtime, where
// it ticks after the late-frame hooks; tests make their own and tick it by hand.
// Tweens made while an update runs first move in the next update.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/tween/Tween.h"

namespace clackrun {

class Object;

namespace detail {
class TweenCore;
}

class TweenRunner final : public RuntimeSystem {
public:
    TweenRunner();
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The runner that Tweens:: functions use: the process-wide one unless a
    // test or tool has set its own.
    static TweenRunner& Current();
    // nullptr goes back to the process-wide runner. The caller keeps ownership.
    static void SetCurrent(TweenRunner* runner);

    // Adds a runner to the runtime and makes it current; it stays current until
    // the runtime destroys it.
    static TweenRunner& Install(Runtime& runtime);
    // Ticks with the frame's clocks.
    void OnLateFrame() override;

    // Advances game-time tweens by gameDelta and real-time tweens by realDelta,
    // seconds. Ignored when called from inside a tween's callback.
    void Update(float gameDelta, float realDelta);

    // Each returns how many tweens it ended. complete=true completes them first.
    int KillAll(bool complete = false);
    int Kill(const Object& target, bool complete = false);
    int Kill(const TweenId& id, bool complete = false);
    bool IsTweening(const Object& target) const;
    bool IsTweening(const TweenId& id) const;
    // Tweens not yet ended; a sequence counts once, with its children.
    int Count() const;

    // Shakes draw from this generator when given no random source of their own.
    void SetSeed(uint32_t seed);
    // Uniform in 0..1, both ends included.
    float NextRandom();

    // Takes a new record and queues it for the next update.
    detail::TweenCore* Add(std::unique_ptr<detail::TweenCore> core);
    // Called when a queued tween moves into a sequence.
    void Detach(detail::TweenCore* core);

private:
    template <class Match>
    int KillWhere(Match match, bool complete);
    void Sweep();

    std::vector<std::unique_ptr<detail::TweenCore>> records_;  // every record, children included
    std::vector<detail::TweenCore*> active_;                   // top-level, in creation order
    std::vector<detail::TweenCore*> pending_;                  // made since the last update began
    bool updating_ = false;
    uint32_t random_ = 0x9E3779B9u;
};

}  // namespace clackrun
