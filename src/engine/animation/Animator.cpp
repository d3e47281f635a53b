/*
 * Turns controller states into joint poses. Parameter and state calls go through EnsureBound,
 * which rebuilds the working data when the controller has changed; Bind restores the old pose,
 * then records each animated transform as a channel. Update moves the layers' playback on, tests
 * transitions, mixes clip samples into one accumulator per channel, writes the transforms and
 * raises the collected events last. Weights are summed beside the samples, so a channel that is
 * only partly covered can be filled from its bound pose. Layers, channels and curves are linked by
 * index, so their vectors have to be rebuilt together.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace clackrun {

// Playback state is left out of the description, since Bind rebuilds it from the controller.
void Animator::Describe(Type<Animator>& type) {
    type.Base<Component>()
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("cullingMode", &Animator::cullingMode)
        .Field("updateMode", &Animator::updateMode)
        .Action("Rebind", &Animator::Rebind);
}

// Parameters and states are matched by this value alone, so two names with the same hash count as
// one: Bind merges such parameters, and FindStateHash returns the first such state.
int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs and platforms.
    uint32_t h = 2166136261u;
    // As unsigned char, a byte of 0x80 or more stays positive; sign-extended, it would flip the
    // upper bits of h too and give another hash.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Binding.

bool Animator::EnsureBound() {
    // The controller field is public, so a swap shows up here as a pointer that differs from
    // bound_. The layer count is compared too, because layers_ is indexed in step with the
    // controller's layers and a layer added after binding would have no LayerState.
    if (controller.Get() != bound_ || (bound_ && layers_.size() != bound_->layers.size())) Bind();
    return bound_ != nullptr;
}

// Binds even when the same controller is passed, which restarts it.
void Animator::SetController(AnimatorController* newController) {
    controller = newController;
    Bind();
}

void Animator::Rebind() {
    // The pose goes back before the channels are cleared, since they hold the record of it.
    RestorePose();
    channels_.clear();
    bound_ = nullptr;
    Bind();
}

void Animator::RestorePose() {
    for (Channel& c : channels_) {
        if (Transform* t = c.target.Get()) t->SetLocal(c.position, c.rotation, c.scale);
    }
}

// Rebuilds everything derived from the controller. The old pose is restored first because BindClip
// takes whatever the joints hold at that moment as the authored pose; otherwise a half-played
// animation would be recorded as the rest pose. With a null controller all lists end empty and
// EnsureBound returns false.
void Animator::Bind() {
    RestorePose();
    channels_.clear();
    clipBindings_.clear();
    parameters_.clear();
    parameterInfos_.clear();
    parameterIndex_.clear();
    layers_.clear();
    pending_.clear();
    bound_ = controller.Get();
    if (!bound_) return;
    for (const AnimatorParameter& p : bound_->parameters) {
        Parameter v;
        v.info = {p.name, StringToHash(p.name), p.type};
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset whatever its defaultBool says.
        v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
        // A later duplicate wins, as it would when set by name.
        auto [it, added] = parameterIndex_.try_emplace(v.info.hash, parameters_.size());
        // The map holds indexes, which stay right as parameters_ grows. A repeated name keeps its
        // first slot and overwrites it: Speed 1, Jump, Speed 3 gives two entries, with Speed 3 at
        // index 0.
        if (added) {
            parameters_.push_back(v);
        } else {
            parameters_[it->second] = v;
        }
    }
    // Filled after duplicates are merged, so Parameters() lists each hash once.
    for (auto& p : parameters_) parameterInfos_.push_back(p.info);
    for (size_t l = 0; l < bound_->layers.size(); ++l) {
        const AnimatorLayer& layer = bound_->layers[l];
        LayerState state;
        if (!layer.states.empty()) {
            // An empty defaultState means the first state, and a negative answer from FindState
            // falls back to it as well. A layer without states keeps -1, which StepLayer and
            // AccumulateState skip.
            int start = layer.defaultState.empty() ? 0 : bound_->FindState(l, layer.defaultState);
            state.current.state = std::max(start, 0);
        }
        layers_.push_back(state);
        for (const AnimatorState& s : layer.states) {
            BindClip(s.clip.Get());
            for (auto& child : s.blend) BindClip(child.clip.Get());
        }
    }
}

// Resolves each curve's path to a transform and gives each transform one channel, shared by all
// the curves and clips that move it. A clip used by several states is bound once.
void Animator::BindClip(const AnimationClip* clip) {
    if (!clip || clipBindings_.count(clip)) return;
    std::vector<CurveBinding> bindings;
    for (const ClipCurve& curve : clip->curves) {
        CurveBinding b;
        b.property = curve.property;
        Transform* target = curve.path.empty() ? &GetTransform() : GetTransform().Find(curve.path);
        if (!target) {
            Warn("joint", curve.path);
        } else {
            for (size_t i = 0; i < channels_.size(); ++i) {
                if (channels_[i].target.Get() == target) b.channel = static_cast<int>(i);
            }
            if (b.channel < 0) {
                b.channel = static_cast<int>(channels_.size());
                channels_.push_back(
                    {Ref<Transform>(target), target->LocalPosition(), target->LocalRotation(), target->LocalScale()});
            }
        }
        // Pushed even when the target is missing, with channel -1: bindings run parallel to
        // clip->curves, and AccumulateState passes the same index to the clip's sampling calls.
        bindings.push_back(b);
    }
    clipBindings_.emplace(clip, std::move(bindings));
}

// Logs each pair of kind and name once per animator, so a call repeated every frame does not flood
// the log. Bind leaves warned_ alone, so a reported name stays quiet after a controller swap.
void Animator::Warn(std::string_view kind, std::string_view name) {
    std::string key = fmt::format("{}:{}", kind, name);
    if (!warned_.insert(key).second) return;
    Log::Warning("[Animator] {}: no {} '{}' in controller '{}'", Owner().Name(), kind, name,
                 bound_ ? bound_->Name() : std::string("None"));
}

// Parameters.

std::span<const AnimatorParameterInfo> Animator::Parameters() {
    EnsureBound();
    // The span points into a vector that the next Bind clears, so it must not be kept across a
    // controller change.
    return parameterInfos_;
}

bool Animator::HasParameter(std::string_view name) {
    return HasParameter(StringToHash(name));
}

bool Animator::HasParameter(int hash) {
    EnsureBound();
    return parameterIndex_.count(hash) > 0;
}

// The lookup goes by hash; name only serves the warning, and the number is printed when it is
// empty. The returned pointer goes into parameters_ and is good until the next Bind.
Animator::Parameter* Animator::Find(int hash, std::string_view name) {
    if (!EnsureBound()) return nullptr;
    auto it = parameterIndex_.find(hash);
    if (it == parameterIndex_.end()) {
        Warn("parameter", name.empty() ? std::to_string(hash) : std::string(name));
        return nullptr;
    }
    return &parameters_[it->second];
}

// Asking for a Bool also accepts a Trigger, which lets GetBool read triggers; asking for a Trigger
// does not accept a Bool. Any other mismatch warns and gives null, so setters do nothing and
// getters return 0 or false.
Animator::Parameter* Animator::FindTyped(int hash, std::string_view name, AnimatorParameterType type) {
    Parameter* p = Find(hash, name);
    if (!p) return nullptr;
    bool boolish = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    bool pBoolish = p->info.type == AnimatorParameterType::Bool || p->info.type == AnimatorParameterType::Trigger;
    if (p->info.type == type || (boolish && pBoolish && type == AnimatorParameterType::Bool)) return p;
    Warn("parameter of that type", p->info.name);
    return nullptr;
}

// Setting the value outright clears the damping velocity, so a later damped call starts from rest.
void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = FindTyped(StringToHash(name), name, AnimatorParameterType::Float)) p->f = value, p->velocity = 0;
}
void Animator::SetFloat(int hash, float value) {
    if (Parameter* p = FindTyped(hash, {}, AnimatorParameterType::Float)) p->f = value, p->velocity = 0;
}
// The velocity stays in the parameter between calls: one call moves part of the way, and the
// caller repeats it with each frame's deltaTime. A dampTime of zero or less sets the value at
// once.
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (dampTime <= 0) return SetFloat(name, value);
    if (Parameter* p = FindTyped(StringToHash(name), name, AnimatorParameterType::Float))
        p->f = Math::SmoothDamp(p->f, value, p->velocity, dampTime, Math::kInfinity, deltaTime);
}
void Animator::SetFloat(int hash, float value, float dampTime, float deltaTime) {
    if (dampTime <= 0) return SetFloat(hash, value);
    if (Parameter* p = FindTyped(hash, {}, AnimatorParameterType::Float))
        p->f = Math::SmoothDamp(p->f, value, p->velocity, dampTime, Math::kInfinity, deltaTime);
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = FindTyped(StringToHash(name), name, AnimatorParameterType::Int)) p->i = value;
}
void Animator::SetInteger(int hash, int value) {
    if (Parameter* p = FindTyped(hash, {}, AnimatorParameterType::Int)) p->i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindTyped(StringToHash(name), name, AnimatorParameterType::Bool)) p->b = value;
}
void Animator::SetBool(int hash, bool value) {
    if (Parameter* p = FindTyped(hash, {}, AnimatorParameterType::Bool)) p->b = value;
}
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = FindTyped(StringToHash(name), name, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::SetTrigger(int hash) {
    if (Parameter* p = FindTyped(hash, {}, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = FindTyped(StringToHash(name), name, AnimatorParameterType::Trigger)) p->b = false;
}
void Animator::ResetTrigger(int hash) {
    if (Parameter* p = FindTyped(hash, {}, AnimatorParameterType::Trigger)) p->b = false;
}
float Animator::GetFloat(std::string_view name) {
    Parameter* p = FindTyped(StringToHash(name), name, AnimatorParameterType::Float);
    return p ? p->f : 0;
}
float Animator::GetFloat(int hash) {
    Parameter* p = FindTyped(hash, {}, AnimatorParameterType::Float);
    return p ? p->f : 0;
}
int Animator::GetInteger(std::string_view name) {
    Parameter* p = FindTyped(StringToHash(name), name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
int Animator::GetInteger(int hash) {
    Parameter* p = FindTyped(hash, {}, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
bool Animator::GetBool(std::string_view name) {
    Parameter* p = FindTyped(StringToHash(name), name, AnimatorParameterType::Bool);
    return p && p->b;
}
bool Animator::GetBool(int hash) {
    Parameter* p = FindTyped(hash, {}, AnimatorParameterType::Bool);
    return p && p->b;
}

// States.

int Animator::FindStateHash(int layer, int hash) const {
    // Does not bind by itself, so callers run EnsureBound or ValidLayer first. No controller or a
    // layer out of range gives -1.
    if (!bound_ || layer < 0 || static_cast<size_t>(layer) >= bound_->layers.size()) return -1;
    auto& states = bound_->layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (StringToHash(states[i].name) == hash) return static_cast<int>(i);
    }
    return -1;
}

// Binds first, so that layers_ matches the controller when the index is checked. A valid layer may
// still have no state.
bool Animator::ValidLayer(int layer, std::string_view what) {
    if (!EnsureBound()) return false;
    if (layer >= 0 && static_cast<size_t>(layer) < layers_.size()) return true;
    Warn("layer", fmt::format("{} (for {})", layer, what));
    return false;
}

bool Animator::HasState(int layer, std::string_view name) {
    return HasState(layer, StringToHash(name));
}

bool Animator::HasState(int layer, int hash) {
    EnsureBound();
    return FindStateHash(layer, hash) >= 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!ValidLayer(layer, state)) return;
    // Looked up here as well as in the hash overload, so that the warning can show the name and
    // not a number.
    if (FindStateHash(layer, StringToHash(state)) < 0) return Warn("state", state);
    Play(StringToHash(state), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!ValidLayer(layer, "Play")) return;
    int s = FindStateHash(layer, stateHash);
    if (s < 0) return Warn("state", std::to_string(stateHash));
    LayerState& l = layers_[layer];
    // The last value marks the playback fresh, so events exactly at normalizedTime are still due.
    // A running fade is dropped, and the pose follows at the next Update.
    l.current = {s, normalizedTime, true};
    l.next = {};
    l.fadeDuration = l.fadeTime = 0;
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedOffset) {
    if (!ValidLayer(layer, state)) return;
    int s = FindStateHash(layer, StringToHash(state));
    if (s < 0) return Warn("state", state);
    LayerState& l = layers_[layer];
    // The fraction is of the current state, not the target: 0.25 of a 2 second state fades over
    // 0.5 seconds. With no current state, or one of length 0, the switch is immediate.
    float length = l.current.state >= 0 ? StateLength(StateAt(layer, l.current.state)) : 0;
    StartTransition(layer, s, normalizedDuration * length, normalizedOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float offsetSeconds) {
    if (!ValidLayer(layer, state)) return;
    if (FindStateHash(layer, StringToHash(state)) < 0) return Warn("state", state);
    CrossFadeInFixedTime(StringToHash(state), seconds, layer, offsetSeconds);
}

void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer, float offsetSeconds) {
    if (!ValidLayer(layer, "CrossFade")) return;
    int s = FindStateHash(layer, stateHash);
    if (s < 0) return Warn("state", std::to_string(stateHash));
    float length = StateLength(StateAt(layer, s));
    // Playback counts in passes of the state, so 0.5 seconds into a 2 second state is 0.25.
    StartTransition(layer, s, seconds, length > 0 ? offsetSeconds / length : 0);
}

void Animator::StartTransition(size_t layer, int target, float seconds, float normalizedOffset) {
    LayerState& l = layers_[layer];
    // Only two states can be mixed, so an interrupted fade keeps the side that weighs more: 0.3
    // seconds into a 0.4 second fade the incoming state becomes the source, while at 0.1 the old
    // one stays.
    if (l.fadeDuration > 0 && l.fadeTime >= l.fadeDuration * 0.5f) l.current = l.next;
    l.next = {};
    l.fadeTime = 0;
    l.fadeDuration = 0;
    Playback start{target, normalizedOffset, true};
    // With no time to fade or nothing to fade from, the target becomes current directly and
    // fadeDuration stays 0, the mark of no transition.
    if (seconds <= 0 || l.current.state < 0) {
        l.current = start;
    } else {
        l.next = start;
        l.fadeDuration = seconds;
    }
}

AnimatorStateInfo Animator::Info(size_t layer, const Playback& playback) {
    AnimatorStateInfo info;
    if (playback.state < 0) return info;
    const AnimatorState& s = StateAt(layer, playback.state);
    info.name = s.name;
    info.nameHash = StringToHash(s.name);
    info.normalizedTime = playback.time;
    info.length = StateLength(s);
    // A blend reports the loop flag of its first child, the same clip TryTransitions goes by.
    const AnimationClip* clip = s.clip ? s.clip.Get() : (s.blend.empty() ? nullptr : s.blend[0].clip.Get());
    info.loop = clip && clip->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) {
    if (!ValidLayer(layer, "state info")) return {};
    return Info(layer, layers_[layer].current);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) {
    if (!ValidLayer(layer, "state info")) return {};
    LayerState& l = layers_[layer];
    return l.fadeDuration > 0 ? Info(layer, l.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) {
    if (!ValidLayer(layer, "transition")) return false;
    return layers_[layer].fadeDuration > 0;
}

int Animator::LayerCount() {
    EnsureBound();
    return static_cast<int>(layers_.size());
}

// Evaluation.

const AnimatorState& Animator::StateAt(size_t layer, int state) const {
    return bound_->layers[layer].states[state];
}

// Lists the one or two clips that make up a state, with weights that add up to 1. A state with
// neither clip nor blend gives an empty list, and a blend child without a clip gives a null entry,
// so callers test for null.
void Animator::StateClips(const AnimatorState& state, std::vector<std::pair<const AnimationClip*, float>>& out) {
    out.clear();
    if (state.blend.empty()) {
        if (state.clip) out.emplace_back(state.clip.Get(), 1.0f);
        return;
    }
    // An unnamed or unknown blend parameter counts as 0.
    float v = 0;
    if (!state.blendParameter.empty()) {
        auto it = parameterIndex_.find(StringToHash(state.blendParameter));
        if (it != parameterIndex_.end()) v = parameters_[it->second].f;
    }
    const auto& b = state.blend;
    // Children are authored by rising threshold: the value falls between two of them.
    size_t n = b.size();
    if (n == 1 || v <= b.front().threshold) {
        out.emplace_back(b.front().clip.Get(), 1.0f);
    } else if (v >= b.back().threshold) {
        out.emplace_back(b.back().clip.Get(), 1.0f);
    } else {
        for (size_t i = 0; i + 1 < n; ++i) {
            if (v >= b[i].threshold && v <= b[i + 1].threshold) {
                float span = b[i + 1].threshold - b[i].threshold;
                // With thresholds 0 and 2 and a value of 0.5, t is 0.25: the lower clip weighs
                // 0.75 and the upper 0.25. The test on span avoids dividing by zero.
                float t = span > 0 ? (v - b[i].threshold) / span : 1.0f;
                out.emplace_back(b[i].clip.Get(), 1 - t);
                out.emplace_back(b[i + 1].clip.Get(), t);
                // A value exactly on a middle threshold fits two pairs; stopping at the first
                // keeps the weights from adding up to 2.
                break;
            }
        }
    }
}

float Animator::StateLength(const AnimatorState& state) {
    if (state.blend.empty()) return state.clip ? state.clip->Length() : 0;
    // A blend's pass lasts the weighted mean of its clips' passes.
    std::vector<std::pair<const AnimationClip*, float>> clips;
    StateClips(state, clips);
    float length = 0;
    for (auto& [clip, w] : clips) {
        float scale = 1;
        for (auto& child : state.blend) {
            if (child.clip.Get() == clip && child.timeScale > 0) scale = child.timeScale;
        }
        // Clips of 1.0 and 0.6 seconds at weight 0.5 each give 0.8 seconds; a timeScale of 2 on
        // the first makes it 0.25 + 0.3 = 0.55.
        if (clip) length += w * clip->Length() / scale;
    }
    return length;
}

// The speed parameter multiplies the state's own rate: 1.5 with a parameter of 2 gives 3. One that
// is missing or not a Float changes nothing.
float Animator::StateSpeed(const AnimatorState& state) {
    float s = state.speed;
    if (!state.speedParameter.empty()) {
        auto it = parameterIndex_.find(StringToHash(state.speedParameter));
        if (it != parameterIndex_.end() && parameters_[it->second].info.type == AnimatorParameterType::Float)
            s *= parameters_[it->second].f;
    }
    return s;
}

void Animator::Update(float deltaTime) {
    if (!EnsureBound()) return;
    float dt = deltaTime * speed;
    for (size_t l = 0; l < layers_.size(); ++l) StepLayer(l, dt);
    if (cullingMode == AnimatorCullingMode::AlwaysAnimate || visible_) ApplyPose();
    // Events come last, when every layer has stepped and the pose is written, so a handler may
    // play states or swap the controller without disturbing the loops above.
    DispatchEvents();
}

void Animator::OnLateFrame() {
    Update(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::RealDelta() : Time::Delta());
}

void Animator::OnDestroy() {
    pending_.clear();
}

void Animator::Advance(size_t layer, Playback& playback, float dt) {
    const AnimatorState& s = StateAt(layer, playback.state);
    float length = StateLength(s);
    float from = playback.time;
    // Time is counted in passes: 0.1 seconds at rate 1 in a 0.5 second state adds 0.2. A state of
    // length 0 stands still.
    if (length > 0) playback.time += dt * StateSpeed(s) / length;
    CollectEvents(layer, playback, from, playback.time);
    // Cleared only after CollectEvents has read it, so an event at the start time comes once.
    playback.fresh = false;
}

void Animator::StepLayer(size_t layer, float dt) {
    LayerState& l = layers_[layer];
    if (l.current.state < 0) return;
    // Kept from before the step, so TryTransitions can tell whether an exit time was passed in it.
    float prev = l.current.time;
    Advance(layer, l.current, dt);
    if (l.fadeDuration > 0) {
        Advance(layer, l.next, dt);
        l.fadeTime += dt;
        if (l.fadeTime >= l.fadeDuration) {
            // The incoming state moves over with its time intact, so it does not restart when the
            // fade ends.
            l.current = l.next;
            l.next = {};
            l.fadeTime = l.fadeDuration = 0;
        }
        // No transition is tested during a fade or in the step that ends it, so triggers are not
        // used up meanwhile.
        return;
    }
    const AnimatorLayer& def = bound_->layers[layer];
    // anyState goes first and wins over the state's own transitions; at most one is taken per
    // step.
    if (TryTransitions(layer, def.anyState, prev, true)) return;
    TryTransitions(layer, StateAt(layer, l.current.state).transitions, prev, false);
}

bool Animator::TryTransitions(size_t layer, const std::vector<AnimatorTransition>& list, float prev, bool any) {
    LayerState& l = layers_[layer];
    for (const AnimatorTransition& t : list) {
        int target = bound_->FindState(layer, t.to);
        if (target < 0) continue;
        // Without this, an anyState transition whose condition stays true would keep restarting
        // its own target.
        if (any && target == l.current.state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime) {
            float cur = l.current.time;
            const AnimatorState& s = StateAt(layer, l.current.state);
            const AnimationClip* clip = s.clip ? s.clip.Get() : (s.blend.empty() ? nullptr : s.blend[0].clip.Get());
            bool looping = clip && clip->loop;
            bool reached;
            if (looping && t.exitTime < 1) {
                // Met once per loop, when the fraction is passed.
                float point = std::floor(cur - t.exitTime) + t.exitTime;
                // point is the latest exit mark not after cur. With exitTime 0.75, a step from 1.7
                // to 1.8 gives floor(1.05) + 0.75 = 1.75, past prev, so it is met; a step from 1.8
                // to 1.9 gives 1.75 again and is not. Before the first mark point is negative.
                reached = point >= 0 && point <= cur && point > prev;
            } else {
                reached = cur >= t.exitTime;
            }
            if (!reached) continue;
        }
        if (!ConditionsHold(t)) continue;
        // Triggers are cleared only once every test has passed, so a refused transition does not
        // use them up. ConditionsHold has found each parameter by now, so the lookup cannot miss.
        for (const AnimatorCondition& c : t.conditions) {
            auto it = parameterIndex_.find(StringToHash(c.parameter));
            if (parameters_[it->second].info.type == AnimatorParameterType::Trigger) parameters_[it->second].b = false;
        }
        StartTransition(layer, target, t.duration, t.offset);
        return true;
    }
    return false;
}

// All conditions must hold, and an empty list passes. A condition on an unknown parameter blocks
// the transition without a warning.
bool Animator::ConditionsHold(const AnimatorTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions) {
        auto it = parameterIndex_.find(StringToHash(c.parameter));
        if (it == parameterIndex_.end()) return false;
        const Parameter& p = parameters_[it->second];
        // Comparisons are made in float: ints are converted, and bools and triggers count as 1 or
        // 0.
        float value = p.info.type == AnimatorParameterType::Float ? p.f
                      : p.info.type == AnimatorParameterType::Int ? static_cast<float>(p.i)
                                                                  : (p.b ? 1.0f : 0.0f);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::Greater:
                ok = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = value != c.threshold;
                break;
            case AnimatorConditionMode::If:
                ok = p.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !p.b;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Queues the clip events that lie after from and up to to. The open lower end keeps an event on
// the border of two steps from coming twice; a fresh playback includes it, as no earlier step has.
// Time running backwards queues nothing.
void Animator::CollectEvents(size_t layer, const Playback& playback, float from, float to) {
    const AnimatorState& s = StateAt(layer, playback.state);
    StateClips(s, clipScratch_);
    // Of a blend, only the clip that weighs most speaks, so paired clips do not double up.
    const AnimationClip* clip = nullptr;
    float best = -1;
    for (auto& [c, w] : clipScratch_) {
        if (c && w > best) clip = c, best = w;
    }
    if (!clip || clip->events.empty()) return;
    float length = clip->Length();
    if (length <= 0) return;
    for (const ClipEvent& e : clip->events) {
        float at = e.time / length;
        auto due = [&](float point) { return point <= to && (point > from || (playback.fresh && point >= from)); };
        if (!clip->loop) {
            if (due(at)) pending_.push_back({clip, &e, s.name});
            continue;
        }
        float first = std::ceil(from - at);
        // k counts loops. With at 0.25 and a step from 1.2 to 1.3, first is ceil(0.95) = 1 and k
        // starts at 0: 0.25 is not due, 1.25 is. The limit on n bounds the work of one huge step.
        for (float k = std::max(first - 1, 0.0f), n = 0; k + at <= to && n < 64; ++k, ++n) {
            if (due(k + at)) pending_.push_back({clip, &e, s.name});
        }
    }
}

void Animator::DispatchEvents() {
    if (pending_.empty()) return;
    std::vector<Pending> events;
    // The queue is taken over before anything runs, because a handler may call Update or Rebind,
    // which change pending_, while this loop goes on over its own list.
    events.swap(pending_);
    Ref<Animator> self(this);
    for (const Pending& p : events) {
        // An earlier handler or action may have destroyed this animator, so self is tested before
        // members are used again.
        if (!self) return;
        try {
            onAnimationEvent.Raise(AnimationEvent{p.clip, p.event, p.stateName});
        } catch (...) {
            ReportHandlerError("Animator event");
        }
        if (!self || p.event->function.empty()) continue;
        ActionArgument arg;
        // One argument is passed: a non-empty string, else a nonzero int, else the float. An int
        // of 0 counts as unset.
        if (!p.event->stringParameter.empty()) {
            arg = p.event->stringParameter;
        } else if (p.event->intParameter != 0) {
            arg = static_cast<int64_t>(p.event->intParameter);
        } else {
            arg = static_cast<double>(p.event->floatParameter);
        }
        // Collected first: an action may add or remove components.
        std::vector<Ref<Component>> targets;
        for (auto& c : Owner().Components()) targets.emplace_back(c.get());
        for (auto& target : targets) {
            Component* c = target.Get();
            if (!c) continue;
            const TypeInfo* type = TypeOfObject(*c);
            const ActionInfo* action = type ? type->FindAction(p.event->function) : nullptr;
            if (!action) continue;
            try {
                action->run(*c, arg);
            } catch (...) {
                ReportHandlerError("Animator event action");
            }
        }
    }
}

// Adds one playback's clips to acc, scaled by its share of the fade. Sums and weights grow
// together and are divided later, in ApplyPose.
void Animator::AccumulateState(size_t layer, const Playback& playback, float weight, std::vector<Accum>& acc) {
    if (playback.state < 0 || weight <= 0) return;
    const AnimatorState& s = StateAt(layer, playback.state);
    StateClips(s, clipScratch_);
    for (auto& [clip, w] : clipScratch_) {
        if (!clip || w <= 0) continue;
        auto it = clipBindings_.find(clip);
        if (it == clipBindings_.end()) continue;
        // Each clip of a blend is read at the same fraction of its own length, which keeps them in
        // step: at 0.5, a 1.0 second clip is read at 0.5 and a 0.6 second one at 0.3.
        float time = playback.time * clip->Length();
        if (!clip->loop) time = std::min(time, clip->Length());
        float cw = weight * w;
        for (size_t i = 0; i < it->second.size(); ++i) {
            const CurveBinding& b = it->second[i];
            if (b.channel < 0) continue;
            Accum& a = acc[b.channel];
            switch (b.property) {
                case ClipProperty::Position:
                    a.position += clip->SampleVector(i, time) * cw;
                    a.wp += cw;
                    break;
                case ClipProperty::Scale:
                    a.scale += clip->SampleVector(i, time) * cw;
                    a.ws += cw;
                    break;
                case ClipProperty::Euler:
                case ClipProperty::Rotation: {
                    glm::quat q = clip->SampleRotation(i, time);
                    glm::vec4 v(q.x, q.y, q.z, q.w);
                    glm::quat ref = channels_[b.channel].rotation;
                    // q and -q are the same rotation, but their sum cancels out. Samples are first
                    // turned to the side of the bound rotation so they can be added.
                    if (glm::dot(q, ref) < 0) v = -v;
                    a.rotation += v * cw;
                    a.wr += cw;
                    break;
                }
            }
        }
    }
}

void Animator::ApplyPose() {
    size_t n = channels_.size();
    if (n == 0) return;
    accum_.assign(n, Accum{});
    for (size_t layer = 0; layer < layers_.size(); ++layer) {
        LayerState& l = layers_[layer];
        // 0.1 seconds into a 0.4 second fade gives 0.25, so current weighs 0.75 and next 0.25.
        // Without a fade, next has no state and adds nothing.
        float fade = l.fadeDuration > 0 ? Math::Clamp01(l.fadeTime / l.fadeDuration) : 0;
        std::vector<Accum>& target = layer == 0 ? accum_ : layerAccum_;
        if (layer > 0) layerAccum_.assign(n, Accum{});
        AccumulateState(layer, l.current, 1 - fade, target);
        AccumulateState(layer, l.next, fade, target);
        if (layer == 0) continue;
        float lw = Math::Clamp01(bound_->layers[layer].weight);
        // A higher layer overrides what it animates, by its weight.
        for (size_t i = 0; i < n; ++i) {
            Accum& base = accum_[i];
            const Accum& top = layerAccum_[i];
            auto over = [&](auto& b, float& bw, const auto& t, float tw) {
                if (tw <= 0) return;
                // k is the share the higher layer takes: at layer weight 0.5 and full cover, a
                // base of 2 and a top of 4 give 3. A top covered by only 0.25 lowers k to 0.125.
                float k = lw * std::min(tw, 1.0f);
                auto tv = t / tw;
                auto bv = bw > 0 ? b / bw : tv;
                b = bv * (1 - k) + tv * k;
                bw = 1;
            };
            over(base.position, base.wp, top.position, top.wp);
            over(base.scale, base.ws, top.scale, top.ws);
            if (top.wr > 0 && base.wr > 0 && glm::dot(base.rotation, top.rotation) < 0) {
                glm::vec4 flipped = -top.rotation;
                over(base.rotation, base.wr, flipped, top.wr);
            } else {
                over(base.rotation, base.wr, top.rotation, top.wr);
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Channel& c = channels_[i];
        Transform* t = c.target.Get();
        if (!t) continue;
        const Accum& a = accum_[i];
        // What the playing clips leave out keeps the authored pose.
        glm::vec3 p = a.wp >= 1 ? a.position / a.wp : a.position + c.position * (1 - a.wp);
        // Below full weight the sum already carries its share, so only the rest comes from the
        // bound pose: a sample of 6 at weight 0.25 over an authored 2 gives 1.5 + 1.5 = 3.
        glm::vec3 s = a.ws >= 1 ? a.scale / a.ws : a.scale + c.scale * (1 - a.ws);
        glm::vec4 r4 = a.rotation;
        if (a.wr < 1) r4 += glm::vec4(c.rotation.x, c.rotation.y, c.rotation.z, c.rotation.w) * (1 - a.wr);
        float len = glm::length(r4);
        // Normalising makes a division by wr needless. A sum near zero has no direction, so the
        // authored rotation is used.
        glm::quat r = len > 1e-6f ? glm::quat(r4.w / len, r4.x / len, r4.y / len, r4.z / len) : c.rotation;
        // An unchanged pose is not written, so a still joint causes no SetLocal call.
        if (p != t->LocalPosition() || r != t->LocalRotation() || s != t->LocalScale()) t->SetLocal(p, r, s);
    }
}

}  // namespace clackrun
