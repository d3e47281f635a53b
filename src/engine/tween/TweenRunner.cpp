/*
 * Holds the live tweens and drives them once per frame. A new tween waits in pending_ until the
 * next update moves it to active_, where it is advanced until it dies or joins a sequence.
 * records_ owns the memory while the two lists hold plain pointers, so the sweep that closes an
 * update cleans the lists before it frees anything. Kills end tweens at once but leave the freeing
 * to that sweep. Queries, kills and counts look at top-level tweens alone and pass over the
 * children of sequences.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace clackrun {
namespace {
TweenRunner* g_current = nullptr;

bool TopLevelLive(const detail::TweenCore& core) {
    return !core.dead && !core.parent;
}
}  // namespace

TweenRunner::TweenRunner() = default;

TweenRunner::~TweenRunner() {
    // Another runner may have become current since, and that one must stay.
    if (g_current == this) g_current = nullptr;
}

TweenRunner& TweenRunner::Current() {
    if (g_current) return *g_current;
    static TweenRunner process;
    return process;
}

void TweenRunner::SetCurrent(TweenRunner* runner) {
    g_current = runner;
}

TweenRunner& TweenRunner::Install(Runtime& runtime) {
    TweenRunner& runner = runtime.AddSystem(std::make_unique<TweenRunner>());
    SetCurrent(&runner);
    return runner;
}

void TweenRunner::OnLateFrame() {
    Update(Time::Delta(), Time::RealDelta());
}

detail::TweenCore* TweenRunner::Add(std::unique_ptr<detail::TweenCore> core) {
    detail::TweenCore* raw = core.get();
    records_.push_back(std::move(core));
    pending_.push_back(raw);
    return raw;
}

void TweenRunner::Detach(detail::TweenCore* core) {
    // The update skips, and the sweep drops, an active tween that has a parent.
    std::erase(pending_, core);
}

void TweenRunner::Update(float gameDelta, float realDelta) {
    // A callback that got past this would grow active_ under the loop below.
    if (updating_) return;
    updating_ = true;
    active_.insert(active_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // Tweens made from here on wait in pending_ for the next update.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore* core = active_[i];
        if (!TopLevelLive(*core)) continue;
        // Comes before the playing test, so a paused tween also ends once its target is gone.
        if (core->hasTarget && !core->target) {
            core->Die(true);
            continue;
        }
        if (!core->playing) continue;
        core->Advance(core->realTime ? realDelta : gameDelta);
    }
    updating_ = false;
    Sweep();
}

void TweenRunner::Sweep() {
    std::erase_if(active_, [](const detail::TweenCore* core) { return !TopLevelLive(*core); });
    std::erase_if(pending_, [](const detail::TweenCore* core) { return !TopLevelLive(*core); });
    // Decide first, free after: a child's test reads its parent, which may go in the same pass.
    std::vector<char> drop(records_.size());
    for (size_t i = 0; i < records_.size(); ++i) {
        const detail::TweenCore& core = *records_[i];
        // A dead child stays while its parent lives, because the sequence's items still point at
        // it.
        drop[i] = core.dead && (!core.parent || core.parent->dead);
    }
    // Survivors move forward in order and the dropped gather at the tail. With the middle one of
    // three dropped, record 2 swaps into slot 1 and resize(2) frees the dropped one.
    size_t kept = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        if (!drop[i]) std::swap(records_[kept++], records_[i]);
    }
    records_.resize(kept);
}

// Collects the matches before ending any, since callbacks may make tweens and so grow pending_
// during the walk.
template <class Match>
int TweenRunner::KillWhere(Match match, bool complete) {
    std::vector<detail::TweenCore*> hits;
    for (const auto* list : {&active_, &pending_}) {
        for (detail::TweenCore* core : *list) {
            if (TopLevelLive(*core) && match(*core)) hits.push_back(core);
        }
    }
    int killed = 0;
    for (detail::TweenCore* core : hits) {
        // An earlier kill's callbacks may have ended this one already.
        if (core->dead) continue;
        if (complete) core->CompleteNow();
        core->Die(true);
        ++killed;
    }
    return killed;
}

int TweenRunner::KillAll(bool complete) {
    return KillWhere([](const detail::TweenCore&) { return true; }, complete);
}

int TweenRunner::Kill(const Object& target, bool complete) {
    return KillWhere([&](const detail::TweenCore& core) { return core.hasTarget && core.target.Get() == &target; },
                     complete);
}

int TweenRunner::Kill(const TweenId& id, bool complete) {
    if (!id.IsSet()) return 0;
    return KillWhere([&](const detail::TweenCore& core) { return core.id == id; }, complete);
}

bool TweenRunner::IsTweening(const Object& target) const {
    for (const auto* list : {&active_, &pending_}) {
        for (const detail::TweenCore* core : *list) {
            if (TopLevelLive(*core) && core->hasTarget && core->target.Get() == &target) return true;
        }
    }
    return false;
}

bool TweenRunner::IsTweening(const TweenId& id) const {
    if (!id.IsSet()) return false;
    for (const auto* list : {&active_, &pending_}) {
        for (const detail::TweenCore* core : *list) {
            if (TopLevelLive(*core) && core->id == id) return true;
        }
    }
    return false;
}

int TweenRunner::Count() const {
    int live = 0;
    for (const auto* list : {&active_, &pending_}) {
        for (const detail::TweenCore* core : *list) live += TopLevelLive(*core) ? 1 : 0;
    }
    return live;
}

void TweenRunner::SetSeed(uint32_t seed) {
    random_ = seed ? seed : 0x9E3779B9u;  // xorshift never leaves 0
}

// One xorshift step, then the top 24 bits over 2^24 - 1. A float holds 24 bits exactly, so the
// largest draw, 16777215 / 16777215, is exactly 1.
float TweenRunner::NextRandom() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / static_cast<float>((1u << 24) - 1);
}

}  // namespace clackrun
