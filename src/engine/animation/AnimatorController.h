#pragma once
// An animator's behaviour as data: typed parameters with defaults, and layers of
// states joined by transitions with conditions. A state plays a clip, or a 1D
// blend of clips over a float parameter. Controllers are assets shared by every
// animator that uses one; an animator may swap its controller at any time.
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/Type.h"
#include "engine/scene/Asset.h"

namespace clackrun {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    static void Describe(Type<AnimatorParameter>& type);
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    Greater,   // float or int above threshold
    Less,      // float or int below threshold
    Equals,    // int equal to threshold
    NotEqual,  // int other than threshold
    If,        // bool true, or trigger set
    IfNot,     // bool false
};

struct AnimatorCondition {
    static void Describe(Type<AnimatorCondition>& type);
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    static void Describe(Type<AnimatorTransition>& type);
    std::string to;                             // a state of the same layer
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    // Normalized time of the source state; below 1 on a looping state it is met once per loop.
    float exitTime = 1;
    float duration = 0.1f;             // seconds of cross-fade
    float offset = 0;                  // normalized time the target starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct BlendChild {
    static void Describe(Type<BlendChild>& type);
    Ref<AnimationClip> clip;
    float threshold = 0;  // parameter value at which this clip plays alone
    float timeScale = 1;
};

struct AnimatorState {
    static void Describe(Type<AnimatorState>& type);
    std::string name;
    Ref<AnimationClip> clip;                      // unless blend is given
    std::string blendParameter;                   // float parameter of the 1D blend
    std::vector<BlendChild> blend;                // by rising threshold
    float speed = 1;                              // playback rate
    std::string speedParameter;                   // a float that multiplies speed; "" for none
    std::vector<AnimatorTransition> transitions;  // tried in order
};

struct AnimatorLayer {
    static void Describe(Type<AnimatorLayer>& type);
    std::string name;
    float weight = 1;          // over the layers below it; layer 0 is always whole
    std::string defaultState;  // "" takes the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;  // tried before the current state's own
};

class AnimatorController final : public Asset {
public:
    static void Describe(Type<AnimatorController>& type);

    // Index of the state in that layer, or -1.
    int FindState(size_t layer, std::string_view name) const;
    const AnimatorParameter* FindParameter(std::string_view name) const;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

private:
    void Check(ValidationReport& report) const;
};

}  // namespace clackrun
