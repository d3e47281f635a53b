/*
 * Registers the fields of an animator controller and its nested types with the type system, looks
 * states and parameters up by name, and validates the finished data. States, transitions and
 * conditions refer to each other by name rather than by pointer, so a misspelt name is only
 * noticed when it is looked up. Check is handed to the type description as its validator and
 * resolves the names through FindState and FindParameter. It reports what it finds and changes
 * nothing.
 */
#include "engine/animation/AnimatorController.h"

#include <set>

namespace clackrun {

void AnimatorParameter::Describe(Type<AnimatorParameter>& type) {
    type.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::Describe(Type<AnimatorCondition>& type) {
    type.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::Describe(Type<AnimatorTransition>& type) {
    type.Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration)
        .Field("offset", &AnimatorTransition::offset)
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void BlendChild::Describe(Type<BlendChild>& type) {
    type.Field("clip", &BlendChild::clip)
        .Field("threshold", &BlendChild::threshold)
        .Field("timeScale", &BlendChild::timeScale);
}

void AnimatorState::Describe(Type<AnimatorState>& type) {
    type.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("blendParameter", &AnimatorState::blendParameter)
        .Field("blend", &AnimatorState::blend)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Field("transitions", &AnimatorState::transitions);
}

void AnimatorLayer::Describe(Type<AnimatorLayer>& type) {
    type.Field("name", &AnimatorLayer::name)
        .Field("weight", &AnimatorLayer::weight)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("states", &AnimatorLayer::states)
        .Field("anyState", &AnimatorLayer::anyState);
}

void AnimatorController::Describe(Type<AnimatorController>& type) {
    type.Base<Asset>()
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers)
        .Validate(&AnimatorController::Check);
}

// A linear search, so of two states with the same name the first is found. A layer index past the
// end gives -1, the same as an unknown name.
int AnimatorController::FindState(size_t layer, std::string_view name) const {
    if (layer >= layers.size()) return -1;
    auto& states = layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The result points into the parameters vector, so adding or removing parameters can leave it
// dangling.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (auto& p : parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

void AnimatorController::Check(ValidationReport& report) const {
    std::set<std::string> names;
    for (auto& p : parameters) {
        // insert gives false for a name already in the set. A second parameter of that name could
        // not be reached, since FindParameter stops at the first.
        if (!names.insert(p.name).second) report.Error(fmt::format("parameter '{}' is listed twice", p.name));
    }
    // An empty name passes as "none given". The type matters only for blend and speed parameters,
    // which must be floats; conditions pass false because their modes also cover ints, bools and
    // triggers.
    auto checkParameter = [&](const std::string& where, const std::string& name, bool wantFloat) {
        if (name.empty()) return;
        const AnimatorParameter* p = FindParameter(name);
        if (!p) {
            report.Error(fmt::format("{}: no parameter '{}'", where, name));
        } else if (wantFloat && p->type != AnimatorParameterType::Float) {
            report.Error(fmt::format("{}: parameter '{}' is not a float", where, name));
        }
    };
    for (size_t l = 0; l < layers.size(); ++l) {
        const AnimatorLayer& layer = layers[l];
        if (layer.states.empty()) report.Error(fmt::format("layer '{}' has no states", layer.name));
        // An empty default is valid and is not looked up.
        if (!layer.defaultState.empty() && FindState(l, layer.defaultState) < 0)
            report.Error(fmt::format("layer '{}': no default state '{}'", layer.name, layer.defaultState));
        // Captures l, so targets are resolved within the layer being checked: a "Run" in layer 1
        // does not satisfy a transition in layer 0. The text in where grows along the way, so a
        // bad condition reads like "state 'Idle' -> Run: no parameter 'speed'".
        auto checkTransitions = [&](const std::string& where, const std::vector<AnimatorTransition>& list) {
            for (auto& t : list) {
                if (FindState(l, t.to) < 0) report.Error(fmt::format("{}: no state '{}'", where, t.to));
                for (auto& c : t.conditions) checkParameter(where + " -> " + t.to, c.parameter, false);
            }
        };
        checkTransitions(fmt::format("layer '{}' any state", layer.name), layer.anyState);
        for (auto& s : layer.states) {
            std::string where = fmt::format("state '{}'", s.name);
            // Either source of motion is enough; a state with blend children needs no clip of its
            // own, but its blend parameter is then checked as well.
            if (!s.clip && s.blend.empty()) report.Error(where + " has no clip");
            if (!s.blend.empty()) checkParameter(where, s.blendParameter, true);
            checkParameter(where, s.speedParameter, true);
            checkTransitions(where, s.transitions);
        }
    }
}

}  // namespace clackrun
