#pragma once
// Fades and gates a subtree of UI: alpha multiplies into every graphic below,
// interactable switches off selectables, blocksRaycasts lets touches pass
// through. Groups nest multiplicatively until one ignores its parents.
#include "engine/scene/Component.h"

namespace clackrun {

class SceneObject;

class CanvasGroup final : public Component {
public:
    static void Describe(Type<CanvasGroup>& type);

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of every enabled group at or above an object.
    static State Of(const SceneObject& object);
    // One more group's effect on a state gathered above it.
    void Apply(State& state) const;

    float Alpha() const { return alpha; }
    void SetAlpha(float value);

    float alpha = 1;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace clackrun
