#pragma once
// Plays an AnimatorController on the jointed figure below its object: it keeps
// the controller's parameter values, runs each layer's states and transitions,
// blends the clips and writes the local poses of the animated child transforms
// once a frame, after OnFrame, so drivers set parameters in OnFrame. Parameters
// and states are reached by name or by StringToHash(name). A name the controller
// lacks is harmless: it logs one warning and does nothing. The controller may be
// swapped at any time; the figure goes back to its authored pose first.
//
// Transforms are held by Ref: a joint destroyed under a playing animator is
// simply no longer written. Raised events pass references that live for the call.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace clackrun {

enum class AnimatorCullingMode {
    AlwaysAnimate,   // poses are written even when the figure is not seen
    CullCompletely,  // states still advance, but no pose is sampled or written while not visible
};

enum class AnimatorUpdateMode {
    Normal,        // game time
    UnscaledTime,  // real time; keeps moving while the game is paused
};

struct AnimatorParameterInfo {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
};

struct AnimatorStateInfo {
    std::string name;  // "" when the layer has no state
    int nameHash = 0;
    // 0 at the start, 1 at the end of one pass; it keeps counting past 1 (a
    // looping state's whole part is the number of loops done).
    float normalizedTime = 0;
    float length = 0;  // seconds of one pass at speed 1
    bool loop = false;
};

// An event of a clip being played, as raised on the animator.
struct AnimationEvent {
    const AnimationClip* clip = nullptr;
    const ClipEvent* event = nullptr;
    std::string_view stateName;
};

class Animator final : public Component {
public:
    static void Describe(Type<Animator>& type);

    // The id under which a parameter or state name can be given.
    static int StringToHash(std::string_view name);

    Ref<AnimatorController> controller;
    float speed = 1;  // multiplies every state's rate
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Raised once for each clip event passed; the action named by the event also
    // runs on the components of this object that have one.
    Event<const AnimationEvent&> onAnimationEvent;

    // Swaps the controller now: the figure returns to its authored pose, then the
    // new controller starts in its default states with its default values.
    void SetController(AnimatorController* newController);
    AnimatorController* Controller() const { return controller.Get(); }

    // Parameters.
    std::span<const AnimatorParameterInfo> Parameters();
    bool HasParameter(std::string_view name);
    bool HasParameter(int hash);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    // Moves toward value like a critically damped spring settling in about dampTime seconds.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int hash, float value, float dampTime, float deltaTime);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    float GetFloat(std::string_view name);
    float GetFloat(int hash);
    int GetInteger(std::string_view name);
    int GetInteger(int hash);
    // Also reads whether a trigger is set.
    bool GetBool(std::string_view name);
    bool GetBool(int hash);

    // States.
    bool HasState(int layer, std::string_view name);
    bool HasState(int layer, int hash);
    // Jumps to the state at once.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    void Play(int stateHash, int layer = 0, float normalizedTime = 0);
    // Blends into the state over a fraction of the current state's length.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = 0, float normalizedOffset = 0);
    // Blends into the state over seconds, starting it offsetSeconds in.
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = 0, float offsetSeconds = 0);
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = 0, float offsetSeconds = 0);
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0);
    // The state being blended into; empty when there is no transition.
    AnimatorStateInfo GetNextStateInfo(int layer = 0);
    bool IsInTransition(int layer = 0);
    int LayerCount();

    // Advances by deltaTime seconds (times speed) and writes the pose; 0 applies
    // the current pose at once. The frame hook calls it.
    void Update(float deltaTime);
    // Puts the figure back in its authored pose and restarts the controller.
    void Rebind();

    // Set by the renderer; only matters with CullCompletely.
    void SetVisible(bool visible) { visible_ = visible; }
    bool IsVisible() const { return visible_; }

    void OnLateFrame() override;
    void OnDestroy() override;

private:
    struct Parameter {
        AnimatorParameterInfo info;
        float f = 0;
        int i = 0;
        bool b = false;
        float velocity = 0;  // of a damped float, per second
    };
    // One animated transform, with its pose when bound.
    struct Channel {
        Ref<Transform> target;
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
    };
    // Where one clip curve lands.
    struct CurveBinding {
        int channel = -1;
        ClipProperty property = ClipProperty::Position;
    };
    struct Playback {
        int state = -1;
        float time = 0;     // normalized, unbounded
        bool fresh = true;  // events at the start time are still due
    };
    struct LayerState {
        Playback current;
        Playback next;
        float fadeTime = 0;      // seconds into the cross-fade
        float fadeDuration = 0;  // seconds; 0 when not fading
    };
    struct Pending {
        const AnimationClip* clip;
        const ClipEvent* event;
        std::string stateName;
    };
    struct Accum {
        glm::vec3 position{0};
        glm::vec4 rotation{0};
        glm::vec3 scale{0};
        float wp = 0, wr = 0, ws = 0;
    };

    bool EnsureBound();
    void Bind();
    void RestorePose();
    void BindClip(const AnimationClip* clip);
    Parameter* Find(int hash, std::string_view nameForWarning);
    Parameter* FindTyped(int hash, std::string_view name, AnimatorParameterType type);
    int FindStateHash(int layer, int hash) const;
    bool ValidLayer(int layer, std::string_view what);
    void Warn(std::string_view kind, std::string_view name);

    const AnimatorState& StateAt(size_t layer, int state) const;
    float StateLength(const AnimatorState& state);
    float StateSpeed(const AnimatorState& state);
    // Clips of a state with their weights and lengths.
    void StateClips(const AnimatorState& state, std::vector<std::pair<const AnimationClip*, float>>& out);
    void StepLayer(size_t layer, float dt);
    void Advance(size_t layer, Playback& playback, float dt);
    bool TryTransitions(size_t layer, const std::vector<AnimatorTransition>& list, float prev, bool any);
    bool ConditionsHold(const AnimatorTransition& transition);
    void StartTransition(size_t layer, int target, float seconds, float normalizedOffset);
    void CollectEvents(size_t layer, const Playback& playback, float from, float to);
    void DispatchEvents();
    void ApplyPose();
    void AccumulateState(size_t layer, const Playback& playback, float weight, std::vector<Accum>& acc);
    AnimatorStateInfo Info(size_t layer, const Playback& playback);

    const AnimatorController* bound_ = nullptr;
    std::vector<Parameter> parameters_;
    std::vector<AnimatorParameterInfo> parameterInfos_;
    std::unordered_map<int, size_t> parameterIndex_;
    std::vector<Channel> channels_;
    std::unordered_map<const AnimationClip*, std::vector<CurveBinding>> clipBindings_;
    std::vector<LayerState> layers_;
    std::vector<Pending> pending_;
    std::vector<Accum> accum_, layerAccum_;
    std::vector<std::pair<const AnimationClip*, float>> clipScratch_;
    std::unordered_set<std::string> warned_;
    bool visible_ = true;
};

}  // namespace clackrun
