/*
 * Plays tweens: a record holds a position in seconds, and MoveTo turns a new position into
 * finished loops, an eased value to render and the callbacks that are due. Any delay is used up
 * first, and the first move runs Startup, after which timing and easing settings are refused. A
 * sequence is itself a tween whose eased value is a point on a timeline; it adopts children and
 * seeks them to that point, forwards or backwards. Callbacks can kill the tween in the middle of a
 * move, so the moving code keeps checking for death. Handles reach the record through Core(),
 * which gives nullptr once it is dead.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenRunner.h"

namespace clackrun {
namespace detail {
namespace {

void Invoke(const TweenCore::SharedCallback& callback, const char* where) {
    // The second test covers a stored but empty function, which AppendCallback and InsertCallback
    // can create.
    if (!callback || !*callback) return;
    TweenCore::SharedCallback keep = callback;  // the callback may replace itself
    try {
        (*keep)();
    } catch (...) {
        ReportHandlerError(where);
    }
}

// Settings belong to the call that makes a tween; once it has run, only its
// callbacks may still change.
bool Configurable(TweenCore* core, const char* what) {
    // Null is the normal case of a setting made on an ended tween, so it gets no warning.
    if (!core) return false;
    if (core->started) {
        Log::Warning("Tween setting {} ignored: the tween has already run", what);
        return false;
    }
    return true;
}

}  // namespace

int TweenCore::EffectiveLoops() const {
    // Zero loops still plays once.
    if (loops == 0) return 1;
    // Endless loops need a length, and a sequence needs its children to end.
    if (loops < 0) return duration > 0 && !parent ? -1 : 1;
    return loops;
}

double TweenCore::FullDuration() const {
    const int n = EffectiveLoops();
    return n < 0 ? std::numeric_limits<double>::infinity() : duration * n;
}

// False means the tween is dead, perhaps killed by this very callback; the caller must then stop
// working on it.
bool TweenCore::Fire(const SharedCallback& callback) {
    if (dead) return false;
    Invoke(callback, "tween callback");
    return !dead;
}

bool TweenCore::EnsureStarted() {
    if (started) return !dead;
    // Set before Startup, so a nested call during it does not run it again.
    started = true;
    try {
        Startup();
    } catch (...) {
        ReportHandlerError("tween start");
        Die(true);
        return false;
    }
    // Written as a negated test so that NaN becomes 0 as well as negative lengths.
    if (!(duration >= 0)) duration = 0;
    return Fire(onStart);
}

int TweenCore::LoopsFinishedAt(double to, bool atEnd) const {
    const int n = EffectiveLoops();
    // At the end the count is taken as it is, since the division below could round down to one
    // loop too few.
    if (atEnd) return n;
    if (duration <= 0) return 0;
    // With a duration of 1.5 and to = 4, 4 / 1.5 is 2.67, so two loops are finished and the third
    // is under way.
    int k = static_cast<int>(std::floor(to / duration));
    if (n > 0 && k > n) k = n;
    return k;
}

void TweenCore::RenderAt(int loop, double t) {
    // A child of a sequence whose target has gone leaves it alone.
    if (hasTarget && !target) return;
    // Yoyo mirrors the odd loops: in loop 1, t = 0.25 is drawn as 0.75.
    const double u = (loopType == LoopType::Yoyo && loop % 2 == 1) ? 1 - t : t;
    try {
        // Linear stays in double so a sequence's timeline keeps exact times.
        double eased = u;
        // A custom curve wins over the named ease, which is why SetEase clears it.
        if (curve) {
            eased = curve(static_cast<float>(u));
        } else if (ease != Ease::Linear) {
            eased = Evaluate(ease, static_cast<float>(u));
        }
        Render(loop, eased);
    } catch (...) {
        ReportHandlerError("tween update");
        Die(true);
    }
}

// Every change of position comes through here. With a duration of 2, three loops and a move from 1
// to 5, loops 0 and 1 are each rendered at their end and raise onStepComplete, then loop 2 is
// rendered at (5 - 4) / 2 = 0.5.
void TweenCore::MoveTo(double to) {
    if (dead || !EnsureStarted()) return;
    const double full = FullDuration();
    // Catches NaN as well as negative times.
    if (!(to > 0)) to = 0;
    const bool atEnd = to >= full;
    if (atEnd) to = full;
    const double from = position;
    // Stored before anything is rendered or called, so a callback that reads or moves the tween
    // sees the new position.
    position = to;
    const int finished = LoopsFinishedAt(to, atEnd);
    if (to >= from) {
        while (completedLoops < finished) {
            // Counted before the callback runs, so a nested MoveTo does not finish the same loop
            // again.
            const int loop = completedLoops++;
            RenderAt(loop, 1.0);
            if (dead || !Fire(onStepComplete)) return;
        }
    } else {
        // Going back only lowers the count; onStepComplete is not raised.
        completedLoops = finished;
    }
    if (!atEnd) {
        RenderAt(finished, duration > 0 ? (to - finished * duration) / duration : 0.0);
        if (dead) return;
    }
    if (!Fire(onUpdate)) return;
    if (atEnd) {
        if (!Fire(onComplete)) return;
        // A child stays alive after completing, because its sequence may still seek it back or
        // loop.
        if (!parent) Die(true);
    }
}

void TweenCore::Advance(double seconds) {
    if (dead) return;
    if (delayElapsed < delay) {
        delayElapsed += seconds;
        if (delayElapsed < delay) return;
        // Time beyond the delay is played at once: delay 1, 0.75 elapsed and a step of 0.5 leave
        // 0.25 seconds to play.
        seconds = delayElapsed - delay;
        delayElapsed = delay;
    }
    MoveTo(position + seconds);
}

// t is counted from the child's place in the sequence, delay included. It is remembered so that
// the seeks can skip a child that is already there.
void TweenCore::MoveLocal(double t) {
    localTime = t;
    if (t < delay) {
        // A child that has not run is left alone, since moving it would start it before its delay
        // is over.
        if (started) MoveTo(0);
        return;
    }
    MoveTo(t - delay);
}

void TweenCore::CompleteNow() {
    if (dead || !EnsureStarted()) return;
    // With a duration of 2 and a position of 5, two loops are complete, so loops becomes 3 and the
    // tween ends at 6. EnsureStarted must come first, as it may still change the duration.
    if (EffectiveLoops() < 0) loops = completedLoops + 1;  // ends with the loop under way
    delayElapsed = delay;
    MoveTo(FullDuration());
}

void TweenCore::RestartNow() {
    if (dead) return;
    delayElapsed = 0;
    playing = true;
    // A tween that has not run only waits out its delay again; moving it here would start it
    // early.
    if (started) MoveTo(0);
}

void TweenCore::Die(bool callbacks) {
    if (dead) return;
    // Set first, so a nested Die returns at once and handles already read as inactive inside
    // onKill and the end listeners.
    dead = true;
    playing = false;
    OnDie();
    if (callbacks) Invoke(onKill, "tween callback");
    // Moved out so the loop runs over a list that no handler can reach.
    auto listeners = std::move(endListeners);
    for (auto& [listenerId, handler] : listeners) {
        try {
            handler();
        } catch (...) {
            ReportHandlerError("tween end listener");
        }
    }
    ReleaseLifeline();
}

SequenceCore::SequenceCore(TweenRunner& runner) : TweenCore(runner) {
    // A sequence keeps its children's timing unless asked to ease it.
    ease = Ease::Linear;
}

bool SequenceCore::CanChange(const char* what) const {
    if (dead) return false;
    if (started) {
        Log::Warning("Sequence {} ignored: the sequence has already run", what);
        return false;
    }
    return true;
}

double SequenceCore::ChildLength(const TweenCore& child) const {
    return child.delay + child.FullDuration();
}

// Must come before ChildLength: once parent is set, an endless child counts as one loop instead of
// an infinite length.
bool SequenceCore::Adopt(TweenCore* child) {
    if (!child || child == this || child->parent || child->started || child->runner != runner) {
        Log::Warning("A tween that has run, or already belongs to a sequence, cannot be added to one");
        return false;
    }
    child->parent = this;
    runner->Detach(child);
    return true;
}

void SequenceCore::Place(Item item) {
    const double length = item.tween ? ChildLength(*item.tween) : 0;
    // upper_bound puts an item after those with the same start, so equal starts run in the order
    // they were added.
    auto at = std::upper_bound(items.begin(), items.end(), item.start,
                               [](double start, const Item& other) { return start < other.start; });
    lastStart = item.start;
    // Only grows: on a 3 second timeline, a 2 second tween at 2 makes it 4, while a 1 second tween
    // at 0 leaves it at 3.
    duration = std::max(duration, item.start + length);
    items.insert(at, std::move(item));
}

void SequenceCore::Shift(double seconds) {
    for (Item& item : items) item.start += seconds;
    duration += seconds;
    lastStart += seconds;
}

void SequenceCore::Render(int loop, double eased) {
    // Clamped because an ease may overshoot 0 to 1, and the timeline has nothing outside its ends.
    const double s = std::clamp(eased, 0.0, 1.0) * duration;
    // Yoyo needs no reset, since its next loop runs back from where the last one ended.
    // Incremental is handled like Restart here.
    if (loop != renderedLoop_ && loopType != LoopType::Yoyo && renderedLoop_ >= 0) {
        // A new loop starts over: put every child back, then play up to s.
        SeekBackward(seekTime_, 0);
        seekTime_ = 0;
    }
    renderedLoop_ = loop;
    if (dead) return;
    if (s >= seekTime_) {
        SeekForward(seekTime_, s);
    } else {
        SeekBackward(seekTime_, s);
    }
    seekTime_ = s;
}

// Brings each child that has been reached to its own time, capped at its length: a 2 second child
// at 1 is moved to 1.5 when to is 2.5, and to 2 when to is 5. The loop stops if a callback kills
// the sequence.
void SequenceCore::SeekForward(double from, double to) {
    for (size_t i = 0; i < items.size() && !dead; ++i) {
        const Item& item = items[i];
        if (item.tween) {
            TweenCore* child = item.tween;
            if (to < item.start || child->dead) continue;
            const double target = std::min(to - item.start, ChildLength(*child));
            // The started test matters for a child whose target is 0: it equals the initial time,
            // yet the child still has to start.
            if (child->started && child->localTime == target) continue;
            child->MoveLocal(target);
        } else if ((item.start > from && item.start <= to) || (item.start == 0 && from == 0 && !zeroFired_)) {
            Invoke(item.callback, "sequence callback");
        }
    }
    if (from == 0) zeroFired_ = true;
}

// Runs from last to first, so when several children move the same value the earliest has the final
// say and its start value is restored. Callbacks are not fired on the way back, and children that
// never started are skipped.
void SequenceCore::SeekBackward(double from, double to) {
    (void)from;
    for (size_t i = items.size(); i-- > 0 && !dead;) {
        TweenCore* child = items[i].tween;
        if (!child || !child->started || child->dead) continue;
        // A child that begins after to comes out negative and is clamped to 0, its start.
        const double target = std::clamp(to - items[i].start, 0.0, ChildLength(*child));
        if (child->localTime == target) continue;
        child->MoveLocal(target);
    }
    if (to == 0) zeroFired_ = false;
}

void SequenceCore::OnDie() {
    for (Item& item : items) {
        // Children end without raising their onKill, but their end listeners still run.
        if (item.tween) item.tween->Die(false);
    }
}

void SetEase(TweenCore* core, Ease ease) {
    if (!Configurable(core, "ease")) return;
    core->ease = ease;
    core->curve = nullptr;
}
void SetEaseCurve(TweenCore* core, EaseCurve curve) {
    // An empty curve makes RenderAt fall back to the named ease.
    if (Configurable(core, "ease")) core->curve = std::move(curve);
}
void SetDelay(TweenCore* core, float seconds) {
    if (Configurable(core, "delay")) core->delay = seconds > 0 ? seconds : 0;
}
void SetLoops(TweenCore* core, int count, LoopType type) {
    if (!Configurable(core, "loops")) return;
    core->loops = count < -1 ? -1 : count;
    core->loopType = type;
}
void SetRelative(TweenCore* core, bool relative) {
    if (Configurable(core, "relative")) core->relative = relative;
}
void SetFrom(TweenCore* core) {
    if (Configurable(core, "from")) core->from = true;
}
void SetSpeedBased(TweenCore* core, bool speedBased) {
    if (Configurable(core, "speed")) core->speedBased = speedBased;
}
void SetRealTime(TweenCore* core, bool realTime) {
    // Like the id, target and callbacks, this is accepted even after the tween has run.
    if (core) core->realTime = realTime;
}
void SetId(TweenCore* core, TweenId id) {
    if (core) core->id = std::move(id);
}
void SetTarget(TweenCore* core, Object& target) {
    if (!core) return;
    core->target = Ref<Object>(target);
    // Kept apart from the reference so that RenderAt can tell a target that has gone from one that
    // was never set.
    core->hasTarget = true;
}
void SetCallback(TweenCore* core, TweenEvent event, TweenCallback callback) {
    if (!core) return;
    // An empty callback clears the slot. A new object is made each time, so a callback replacing
    // itself leaves alone the one Invoke is holding.
    auto shared = callback ? std::make_shared<const TweenCallback>(std::move(callback)) : nullptr;
    switch (event) {
        case TweenEvent::Start:
            core->onStart = std::move(shared);
            break;
        case TweenEvent::Update:
            core->onUpdate = std::move(shared);
            break;
        case TweenEvent::StepComplete:
            core->onStepComplete = std::move(shared);
            break;
        case TweenEvent::Complete:
            core->onComplete = std::move(shared);
            break;
        case TweenEvent::Kill:
            core->onKill = std::move(shared);
            break;
    }
}

}  // namespace detail

TweenHandle::TweenHandle(detail::TweenCore* core) : core_(core) {}

detail::TweenCore* TweenHandle::Core() const {
    auto* core = static_cast<detail::TweenCore*>(core_.Get());
    return core && !core->dead ? core : nullptr;
}

namespace {
// Control of a tween the caller may steer: live and not inside a sequence.
detail::TweenCore* Controllable(const TweenHandle& handle) {
    detail::TweenCore* core = handle.Core();
    return core && !core->parent ? core : nullptr;
}
}  // namespace

bool TweenHandle::IsActive() const {
    return Core() != nullptr;
}
bool TweenHandle::IsPlaying() const {
    const detail::TweenCore* core = Core();
    return core && core->playing;
}
float TweenHandle::Elapsed() const {
    const detail::TweenCore* core = Core();
    return core ? static_cast<float>(core->position) : 0.0f;
}
float TweenHandle::Duration() const {
    const detail::TweenCore* core = Core();
    return core ? static_cast<float>(core->duration) : 0.0f;
}
int TweenHandle::CompletedLoops() const {
    const detail::TweenCore* core = Core();
    return core ? core->completedLoops : 0;
}

void TweenHandle::Pause() {
    if (auto* core = Controllable(*this)) core->playing = false;
}
void TweenHandle::Play() {
    if (auto* core = Controllable(*this)) core->playing = true;
}
void TweenHandle::Restart() {
    if (auto* core = Controllable(*this)) core->RestartNow();
}
void TweenHandle::Complete() {
    if (auto* core = Controllable(*this)) core->CompleteNow();
}
void TweenHandle::Kill(bool complete) {
    auto* core = Controllable(*this);
    if (!core) return;
    if (complete) core->CompleteNow();
    core->Die(true);
}
void TweenHandle::Goto(float seconds, bool andPlay) {
    auto* core = Controllable(*this);
    if (!core) return;
    // Marks the delay as served, so the next Advance carries on from the new position. A time at
    // or past the end completes the tween and ends it.
    core->delayElapsed = core->delay;
    core->playing = andPlay;
    core->MoveTo(seconds);
}

uint64_t TweenHandle::AddEndListener(TweenCallback handler) {
    // Uses Core rather than Controllable, so a tween inside a sequence can be waited on too.
    detail::TweenCore* core = Core();
    if (!core || !handler) return 0;
    const uint64_t listenerId = core->nextListener++;
    core->endListeners.emplace_back(listenerId, std::move(handler));
    return listenerId;
}

void TweenHandle::RemoveEndListener(uint64_t listenerId) {
    // Does nothing once the tween is ending: Core() is then null and the list has been moved out,
    // so a handler cannot cancel a later one.
    if (detail::TweenCore* core = Core()) {
        std::erase_if(core->endListeners, [&](const auto& entry) { return entry.first == listenerId; });
    }
}

// Shares the sequence's record; both handles steer the same tween.
Tween::Tween(const Sequence& sequence) : TweenSettings(sequence.Core()) {}

namespace {
detail::SequenceCore* Editable(const Sequence& sequence, const char* what) {
    auto* core = static_cast<detail::SequenceCore*>(sequence.Core());
    return core && core->CanChange(what) ? core : nullptr;
}
}  // namespace

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (auto* seq = Editable(*this, "append"); seq && seq->Adopt(tween.Core())) {
        seq->Place({seq->duration, tween.Core(), nullptr});
    }
    return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
    if (auto* seq = Editable(*this, "prepend"); seq && seq->Adopt(tween.Core())) {
        // Makes room first: prepending 2 seconds to a 3 second timeline gives 5, and placing the
        // tween at 0 then leaves that unchanged.
        seq->Shift(seq->ChildLength(*tween.Core()));
        seq->Place({0, tween.Core(), nullptr});
    }
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (auto* seq = Editable(*this, "join"); seq && seq->Adopt(tween.Core())) {
        seq->Place({seq->lastStart, tween.Core(), nullptr});
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    if (auto* seq = Editable(*this, "insert"); seq && seq->Adopt(tween.Core())) {
        seq->Place({std::max(0.0f, atSeconds), tween.Core(), nullptr});
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* seq = Editable(*this, "interval")) {
        // A Join after this starts with the gap: after a 2 second tween and a 1 second interval,
        // it starts at 2.
        seq->lastStart = seq->duration;
        seq->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* seq = Editable(*this, "interval")) {
        seq->Shift(std::max(0.0f, seconds));
        // Likewise, a following Join starts at the beginning of the new gap.
        seq->lastStart = 0;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (auto* seq = Editable(*this, "callback")) {
        seq->Place({seq->duration, nullptr, std::make_shared<const TweenCallback>(std::move(callback))});
    }
    return *this;
}

Sequence& Sequence::PrependCallback(TweenCallback callback) {
    // A callback takes no time, so nothing is pushed back.
    return InsertCallback(0, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    if (auto* seq = Editable(*this, "callback")) {
        seq->Place({std::max(0.0f, atSeconds), nullptr, std::make_shared<const TweenCallback>(std::move(callback))});
    }
    return *this;
}

}  // namespace clackrun
