#pragma once
// Handles to tweens. A handle is a small value: copy it, keep it in a field,
// drop it; dropping it does not stop the tween. Once the tween has ended (it
// completed, or was killed, or its target died) the handle reads as inactive and
// every call on it does nothing, so a stale handle is always safe.
//
// A tween reads its start value when it first runs, in the runner's update,
// never in the call that makes it. Settings are meant to be made in that call.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace clackrun {

namespace detail {
class TweenCore;
}

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop carries on from where the last one ended
};

using TweenCallback = std::function<void()>;

// Names a group of tweens for Kill and IsTweening: none, a number or a text.
class TweenId {
public:
    TweenId() = default;
    template <std::integral I>
    TweenId(I number) : value_(static_cast<int64_t>(number)) {}
    TweenId(std::string text) : value_(std::move(text)) {}
    TweenId(const char* text) : value_(std::string(text)) {}

    bool IsSet() const { return !std::holds_alternative<std::monostate>(value_); }
    friend bool operator==(const TweenId&, const TweenId&) = default;

private:
    std::variant<std::monostate, int64_t, std::string> value_;
};

// What every tween handle can do. Control calls on a tween that sits inside a
// sequence are ignored: the sequence drives it.
class TweenHandle {
public:
    // True until the tween ends. Completing ends a tween, so this also answers
    // "is it still running" for a routine that waits on it.
    bool IsActive() const;
    // Active and not paused; a tween waiting out its delay is playing.
    bool IsPlaying() const;
    // Seconds played, loops included, delay excluded.
    float Elapsed() const;
    // One loop, seconds.
    float Duration() const;
    int CompletedLoops() const;

    void Pause();
    void Play();
    // Back to the start (the delay runs again) and playing.
    void Restart();
    // Jumps to the end and raises the completion callbacks; an endless loop ends
    // at the end of its current loop.
    void Complete();
    // Ends the tween where it stands. Kill does not complete unless asked to.
    void Kill(bool complete = false);
    // Jumps to a time in seconds, loops included, skipping any delay.
    void Goto(float seconds, bool andPlay = false);

    // Runs once when the tween ends, however it ends: for waiters such as
    // routines. Returns 0, keeping nothing, when the tween has already ended.
    uint64_t AddEndListener(TweenCallback handler);
    void RemoveEndListener(uint64_t id);

    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.core_ == b.core_; }

    // The record behind the handle, or nullptr once it has ended; for the runner
    // and sequences.
    detail::TweenCore* Core() const;

protected:
    TweenHandle() = default;
    explicit TweenHandle(detail::TweenCore* core);

    Ref<Object> core_;
};

// The chainable settings, returning the handle's own type.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    Self& SetEase(Ease ease);
    Self& SetEase(EaseCurve curve);
    // Seconds before the first run, in the tween's own clock.
    Self& SetDelay(float seconds);
    // count: loops in all (1 plays once); -1 loops for ever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true);
    // Plays from the given value to the current one instead.
    Self& From();
    // The duration given is a speed in units (degrees for rotations) per second.
    Self& SetSpeedBased(bool speedBased = true);
    // Real time goes on at time scale 0; game time is the default.
    Self& SetUpdate(bool realTime);
    Self& SetId(TweenId id);
    // The tween dies, without completing, once the target is destroyed; the
    // runner's Kill(target) and IsTweening(target) find it.
    Self& SetTarget(Object& target);

    Self& OnStart(TweenCallback callback);
    Self& OnUpdate(TweenCallback callback);
    Self& OnStepComplete(TweenCallback callback);
    Self& OnComplete(TweenCallback callback);
    // Raised however the tween ends, after OnComplete when it completes.
    Self& OnKill(TweenCallback callback);

protected:
    using TweenHandle::TweenHandle;
    Self& Me() { return static_cast<Self&>(*this); }
};

class Sequence;

class Tween final : public TweenSettings<Tween> {
public:
    Tween() = default;
    Tween(const Sequence& sequence);
    explicit Tween(detail::TweenCore* core) : TweenSettings(core) {}
};

// Tweens placed on one timeline. Tweens added to a sequence must not have run
// yet, and are placed by the length they have when added, so set them up
// first; they then belong to it. A sequence is linear unless given an ease, and
// cannot be changed once it has run.
class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(detail::TweenCore* core) : TweenSettings(core) {}

    // At the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // At the start, pushing everything back by the tween's length.
    Sequence& Prepend(const TweenHandle& tween);
    // At the start of the tween or callback added last.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& PrependCallback(TweenCallback callback);
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);
};

namespace detail {
void SetEase(TweenCore* core, Ease ease);
void SetEaseCurve(TweenCore* core, EaseCurve curve);
void SetDelay(TweenCore* core, float seconds);
void SetLoops(TweenCore* core, int count, LoopType type);
void SetRelative(TweenCore* core, bool relative);
void SetFrom(TweenCore* core);
void SetSpeedBased(TweenCore* core, bool speedBased);
void SetRealTime(TweenCore* core, bool realTime);
void SetId(TweenCore* core, TweenId id);
void SetTarget(TweenCore* core, Object& target);
enum class TweenEvent { Start, Update, StepComplete, Complete, Kill };
void SetCallback(TweenCore* core, TweenEvent event, TweenCallback callback);
}  // namespace detail

template <class Self>
Self& TweenSettings<Self>::SetEase(Ease ease) {
    detail::SetEase(Core(), ease);
    return Me();
}
template <class Self>
Self& TweenSettings<Self>::SetEase(EaseCurve curve) {
    detail::SetEaseCurve(Core(), std::move(curve));
    return Me();
}
template <class Self>
Self& TweenSettings<Self>::SetDelay(float seconds) {
    detail::SetDelay(Core(), seconds);
    return Me();
}
template <class Self>
Self& TweenSettings<Self>::SetLoops(int count, LoopType type) {
    detail::SetLoops(Core(), count, type);
    return Me();
}
template <class Self>
Self& TweenSettings<Self>::SetRelative(bool relative) {
    detail::SetRelative(Core(), relative);
    return Me();
}
template <class Self>
Self& TweenSettings<Self>::From() {
    detail::SetFrom(Core());
    return Me();
}
template <class Self>
Self& TweenSettings<Self>::SetSpeedBased(bool speedBased) {
    detail::SetSpeedBased(Core(), speedBased);
    return Me();
}
template <class Self>
Self& TweenSettings<Self>::SetUpdate(bool realTime) {
    detail::SetRealTime(Core(), realTime);
    return Me();
}
template <class Self>
Self& TweenSettings<Self>::SetId(TweenId id) {
    detail::SetId(Core(), std::move(id));
    return Me();
}
template <class Self>
Self& TweenSettings<Self>::SetTarget(Object& target) {
    detail::SetTarget(Core(), target);
    return Me();
}
template <class Self>
Self& TweenSettings<Self>::OnStart(TweenCallback callback) {
    detail::SetCallback(Core(), detail::TweenEvent::Start, std::move(callback));
    return Me();
}
template <class Self>
Self& TweenSettings<Self>::OnUpdate(TweenCallback callback) {
    detail::SetCallback(Core(), detail::TweenEvent::Update, std::move(callback));
    return Me();
}
template <class Self>
Self& TweenSettings<Self>::OnStepComplete(TweenCallback callback) {
    detail::SetCallback(Core(), detail::TweenEvent::StepComplete, std::move(callback));
    return Me();
}
template <class Self>
Self& TweenSettings<Self>::OnComplete(TweenCallback callback) {
    detail::SetCallback(Core(), detail::TweenEvent::Complete, std::move(callback));
    return Me();
}
template <class Self>
Self& TweenSettings<Self>::OnKill(TweenCallback callback) {
    detail::SetCallback(Core(), detail::TweenEvent::Kill, std::move(callback));
    return Me();
}

}  // namespace clackrun
